// SPDX-License-Identifier: MIT
#include "zel/resistors/reading.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "number.h"
#include "quote.h"

namespace zel {
namespace {

using namespace std::string_view_literals;

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Power of ten of a multiplier letter, as IEC 60062 writes them for resistance.
std::optional<int> letterPower(char c) {
    switch (c) {
    case 'L':
        return -3;
    case 'R':
    case 'r':
        return 0;
    case 'K':
    case 'k':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    case 'T':
        return 12;
    default:
        return std::nullopt;
    }
}

enum class Notation { Read, Zero, Malformed, LowerCaseM };

struct Scanned {
    Notation notation;
    Decimal value;
};

// Walks through a text one notation element at a time.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ == text_.size(); }
    std::size_t position() const { return pos_; }
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool take(char c) {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    std::string_view digits() {
        const std::size_t start = pos_;
        while (isDigit(peek()))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // A unit after the number: "Ω" as U+2126 or U+03A9, or "ohm"/"ohms" in any case.
    bool takeUnit() {
        if (atEnd())
            return false;
        for (const auto omega : {"\u2126"sv, "\u03A9"sv})
            if (text_.substr(pos_).starts_with(omega)) {
                pos_ += omega.size();
                return true;
            }
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        for (const auto word : {"ohms"sv, "ohm"sv}) {
            const auto here = text_.substr(pos_, word.size());
            if (std::ranges::equal(here, word, {}, lower)) {
                pos_ += word.size();
                return true;
            }
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Beyond this an exponent only says "out of range"; it keeps the sums below from overflowing.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

std::int64_t exponentOf(std::string_view digits) {
    std::int64_t e = 0;
    for (const char c : digits) {
        e = e * 10 + (c - '0');
        if (e > kExponentCap)
            return kExponentCap;
    }
    return e;
}

} // namespace

detail::LeadingNumber detail::scanNumber(std::string_view text) {
    const auto malformed = [] {
        LeadingNumber refused;
        refused.form = LeadingNumber::Form::Malformed;
        return refused;
    };
    LeadingNumber number;
    Cursor in(text);
    number.whole = in.digits();
    // A decimal comma as well as a point: no value has thousands separators to mistake it for.
    if (in.take('.') || in.take(',')) {
        number.point = true;
        number.fraction = in.digits();
        if (number.fraction.empty())
            return malformed();
    }
    if (number.whole.empty() && !number.point)
        return {};
    if (in.peek() == 'e' || in.peek() == 'E') {
        in.take(in.peek());
        const bool negative = in.take('-');
        if (!negative)
            in.take('+');
        const std::string_view digits = in.digits();
        if (digits.empty())
            return malformed();
        number.exponent = negative ? -exponentOf(digits) : exponentOf(digits);
        number.hasExponent = true;
    }
    number.form = LeadingNumber::Form::Read;
    number.length = in.position();
    return number;
}

namespace {

Scanned scanNotation(std::string_view text) {
    const Scanned malformed{Notation::Malformed, {}};
    const detail::LeadingNumber lead = detail::scanNumber(text);
    if (lead.form == detail::LeadingNumber::Form::Malformed)
        return malformed;
    const bool number = lead.form == detail::LeadingNumber::Form::Read;
    const std::string_view whole = lead.whole;
    std::string_view fraction = lead.fraction;
    std::int64_t exponent = lead.exponent;
    Cursor in(text.substr(lead.length));

    // The multiplier letter: right after the number, or after one space.
    const bool spaced =
        number && in.peek() == ' ' && (letterPower(in.peek(1)) || in.peek(1) == 'm');
    if (spaced)
        in.take(' ');
    bool rkm = false;
    if (in.peek() == 'm')
        return {Notation::LowerCaseM, {}};
    if (const auto power = letterPower(in.peek())) {
        in.take(in.peek());
        exponent += *power;
        // In an RKM code the letter stands for the point: digits on both sides, or after it only.
        if (!lead.point && !lead.hasExponent && !spaced && isDigit(in.peek())) {
            fraction = in.digits();
            rkm = true;
        }
        if (!number && !rkm)
            return malformed;
    } else if (!number) {
        return malformed;
    }

    if (in.peek() == ' ')
        in.take(' ');
    const bool unit = in.takeUnit();
    if (!in.atEnd() || (!unit && text.ends_with(' ')))
        return malformed;
    Decimal value = fromParts(whole, fraction, exponent);
    const Notation notation = value.isZero() ? Notation::Zero : Notation::Read;
    return {notation, std::move(value)};
}

using detail::quoted;

std::string refusal(std::string_view text, std::string_view why) {
    return quoted(text) + " is not a resistance: " + std::string(why);
}

constexpr auto kNotationHelp =
    "write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by \u2126 "
    "or ohm"sv;
constexpr auto kLowerCaseMHelp =
    "\"m\" could mean milli or mega; write L for milliohms or M for megohms"sv;
constexpr auto kNotPositiveHelp = "a resistance must be greater than zero"sv;
constexpr auto kRangeHelp =
    "it is outside the range this program works in, about 4.9e-324 to 1.79e308 ohms"sv;

// A double's extreme positive values, exactly, from their fixed-point texts.
Decimal fromFixed(std::string_view fixed) {
    const auto point = fixed.find('.');
    if (point == std::string_view::npos)
        return Decimal(fixed, 0);
    return fromParts(fixed.substr(0, point), fixed.substr(point + 1), 0);
}

Decimal exactly(double value, int decimals) {
    char buffer[1200];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return fromFixed({buffer, result.ptr});
}

} // namespace

bool inDoubleRange(const Decimal& value) {
    // Well inside, as nearly every value is, the magnitude says so.
    if (value.magnitude() > -300 && value.magnitude() < 300)
        return true;
    static const Decimal smallest = exactly(std::numeric_limits<double>::denorm_min(), 1074);
    static const Decimal largest = exactly(std::numeric_limits<double>::max(), 0);
    return value >= smallest && value <= largest;
}

ResistanceReading parseResistance(std::string_view text) {
    const bool negative = text.starts_with('-');
    Scanned scanned = scanNotation(negative ? text.substr(1) : text);
    switch (scanned.notation) {
    case Notation::Malformed:
        return {{}, refusal(text, kNotationHelp)};
    case Notation::LowerCaseM:
        return {{}, refusal(text, kLowerCaseMHelp)};
    case Notation::Zero:
        return {{}, refusal(text, kNotPositiveHelp)};
    case Notation::Read:
        break;
    }
    if (negative)
        return {{}, refusal(text, kNotPositiveHelp)};
    if (!inDoubleRange(scanned.value))
        return {{}, refusal(text, kRangeHelp)};
    return {std::move(scanned.value), {}};
}

} // namespace zel
