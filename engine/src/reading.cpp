// SPDX-License-Identifier: MIT
#include "zel/engine/reading.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace zel {
namespace {

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtod in the C locale: correctly rounded, and the standard answer (an infinity, zero) beyond
// a double's range, which from_chars leaves unset.
double convertWithStrtod(std::string_view number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(number);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

// Where the processor computes in more than a double's precision (x87: i386's libstdc++ is
// built for it whatever we are compiled with), from_chars's fast path multiplies in that
// precision and rounds twice, a last bit away from other CPUs' answer; strtod reads exactly.
#if FLT_EVAL_METHOD != 0 || defined(__i386__)
constexpr bool kFromCharsRoundsTwice = true;
#else
constexpr bool kFromCharsRoundsTwice = false;
#endif

// The longest leading number of `text`: where its digits start and where it ends. `end` is the
// text's start when there is none.
struct Scanned {
    const char* number; // after white space and sign
    const char* end;
    bool negative;
};

Scanned scanNumber(std::string_view text) {
    // A NUL fits no part of a number, so it ends the reading like any other character.
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && isSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';

    const char* const number = p;
    bool digits = false;
    for (; p != end && isDigit(*p); ++p)
        digits = true;
    if (p != end && *p == '.')
        for (++p; p != end && isDigit(*p); ++p)
            digits = true;
    if (!digits)
        return {number, text.data(), negative};

    // An exponent counts only when at least one digit follows its letter and sign.
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-'))
            ++q;
        if (q != end && isDigit(*q)) {
            while (q != end && isDigit(*q))
                ++q;
            p = q;
        }
    }
    return {number, p, negative};
}

} // namespace

double convertEntry(std::string_view text) {
    if (text.empty())
        return 0.0;
    if constexpr (kFromCharsRoundsTwice) {
        const Scanned s = scanNumber(text);
        if (s.end == text.data())
            return 0.0;
        const double value =
            convertWithStrtod({s.number, static_cast<std::size_t>(s.end - s.number)});
        return s.negative ? -value : value;
    }
    // Text that starts with a digit or a point, the common case, is read by from_chars as it
    // stands: in the general format it takes the same digits, point and exponent as the rules
    // above and stops where they stop.
    if (isDigit(text[0]) || text[0] == '.') {
        const char* const end = text.data() + text.size();
        double value = 0.0;
        const auto [last, error] =
            std::from_chars(text.data(), end, value, std::chars_format::general);
        if (error == std::errc{})
            return value;
        if (error == std::errc::result_out_of_range)
            return convertWithStrtod({text.data(), static_cast<std::size_t>(last - text.data())});
        return 0.0; // "." or ".e5": no digits
    }
    const Scanned s = scanNumber(text);
    if (s.end == text.data())
        return 0.0;
    double value = 0.0;
    const auto [last, error] = std::from_chars(s.number, s.end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = convertWithStrtod({s.number, static_cast<std::size_t>(s.end - s.number)});
    return s.negative ? -value : value;
}

std::size_t numberLength(std::string_view text) {
    return static_cast<std::size_t>(scanNumber(text).end - text.data());
}

} // namespace zel
