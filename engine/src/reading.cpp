// SPDX-License-Identifier: MIT
#include "zel/engine/reading.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>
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

// A short decimal, as people type them, read in one rounding: up to 19 figures that make a whole
// number of at most 2^53, and a power of ten of at most 22 either way. Both are exact doubles, so
// their product or quotient, rounded once to double, is the nearest double to the text: what
// from_chars gives. Reads the number at the start of [p, end) as from_chars does (digits, an
// optional point and digits, an optional exponent that counts only with a digit); false for
// anything it does not take, which the caller reads the long way.
[[gnu::always_inline]] inline std::optional<double> readShortDecimal(const char* p,
                                                                     const char* end) {
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t figures = 0;
    auto takeDigits = [&] {
        const char* const first = p;
        for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
            figures = figures * 10 + d;
        return static_cast<int>(p - first);
    };
    // The point, when there is one, and the digits after it; none after none. Whether a field has
    // a point is anyone's guess, so it decides no branch.
    int count = takeDigits();
    p += p != end && *p == '.';
    int exponent = -takeDigits();
    count -= exponent;
    if (count == 0 || count > 19) // none, or more than 64 bits may hold
        return std::nullopt;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool minus = false;
        if (q != end && (*q == '+' || *q == '-'))
            minus = *q++ == '-';
        int e = 0;
        for (; q != end && isDigit(*q); ++q) {
            if (e > 999)
                return std::nullopt;
            e = e * 10 + (*q - '0');
        }
        exponent += minus ? -e : e;
    }
    if (figures == 0)
        return 0.0;
    if (figures > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22)
        return std::nullopt;
    const auto whole = static_cast<double>(figures);
    // Divided by 10^0 = 1 when there is neither point nor exponent: exact, and the same way as a
    // point's.
    return exponent <= 0 ? whole / kTens[-exponent] : whole * kTens[exponent];
}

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

// The long way: every text that the short one does not take.
[[gnu::noinline]] double convertAnyEntry(std::string_view text) {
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
    if (const auto quick = readShortDecimal(s.number, s.end))
        return s.negative ? -*quick : *quick;
    const auto [last, error] = std::from_chars(s.number, s.end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = convertWithStrtod({s.number, static_cast<std::size_t>(s.end - s.number)});
    return s.negative ? -value : value;
}

} // namespace

// Kept small, so that the common case (a field that starts with a digit) costs only the
// reading of its digits; the rest is read out of line. Where the processor rounds twice the
// short way is as wrong as from_chars's, and strtod reads everything.
double convertEntry(std::string_view text) {
    if (text.empty())
        return 0.0;
    if constexpr (!kFromCharsRoundsTwice) {
        if (isDigit(text[0]))
            if (const auto quick = readShortDecimal(text.data(), text.data() + text.size()))
                return *quick;
    }
    return convertAnyEntry(text);
}

std::size_t numberLength(std::string_view text) {
    return static_cast<std::size_t>(scanNumber(text).end - text.data());
}

} // namespace zel
