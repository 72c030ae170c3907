// SPDX-License-Identifier: MIT
// Exact decimal numbers for resistor values: typed texts and series values are decimals, so
// ties and exact standard values are decided exactly, never by binary floating point.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// A non-negative decimal number held exactly: its significant digits times a power of ten.
class Decimal {
public:
    Decimal() = default; // zero

    // `digits` (ASCII digits; leading and trailing zeros allowed) times 10^`exponent`.
    Decimal(std::string_view digits, std::int64_t exponent);
    // `whole` times 10^`exponent`.
    static Decimal fromInteger(std::uint64_t whole, std::int64_t exponent);

    bool isZero() const { return digits_.empty(); }
    // The significant digits, without leading or trailing zeros; empty for zero.
    const std::string& digits() const { return digits_; }
    // The power of ten of the last significant digit: 4750 is "475" and 1.
    std::int64_t exponent() const { return exponent_; }
    // The power of ten of the leading digit: 3 for 4750, -1 for 0.47. Not for zero.
    std::int64_t magnitude() const;

    Decimal timesPowerOfTen(std::int64_t n) const;

    // The value as a whole number of 10^unit, when it is one and below 10^19: 4750 is 475 of
    // 10^1 and 4750 of 10^0. No value otherwise. Lets small values be worked on in integers.
    std::optional<std::uint64_t> wholeUnits(std::int64_t unit) const;

    // Plain decimal, without exponent or trailing zeros: "4750", "0.47", "0".
    std::string text() const;
    // The same, appended to `out`.
    void appendText(std::string& out) const;

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend Decimal fromParts(std::string_view whole, std::string_view fraction,
                             std::int64_t exponent);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

private:
    std::string digits_;
    std::int64_t exponent_ = 0;
};

// The plain text of `digits` (no leading or trailing zeros; empty for zero) times
// 10^`exponent`, as Decimal::text writes it, put into `out`: anything with put(std::string_view)
// and put(char), so that a line can be written straight into an output buffer.
template <class Sink> void putPlainText(Sink& out, std::string_view digits, std::int64_t exponent) {
    static constexpr std::string_view kZeros = "0000000000000000000000000000000000000000";
    const auto zeros = [&out](std::int64_t n) {
        for (; n > 0; n -= static_cast<std::int64_t>(kZeros.size()))
            out.put(kZeros.substr(
                0, static_cast<std::size_t>(std::min<std::int64_t>(n, kZeros.size()))));
    };
    if (digits.empty()) {
        out.put('0');
    } else if (exponent >= 0) {
        out.put(digits);
        zeros(exponent);
    } else if (const std::int64_t whole = static_cast<std::int64_t>(digits.size()) + exponent;
               whole > 0) {
        out.put(digits.substr(0, static_cast<std::size_t>(whole)));
        out.put('.');
        out.put(digits.substr(static_cast<std::size_t>(whole)));
    } else {
        out.put("0.");
        zeros(-whole);
        out.put(digits);
    }
}

// The same appended to a string.
void appendPlainText(std::string& out, std::string_view digits, std::int64_t exponent);

// |a − b|, exactly.
Decimal distance(const Decimal& a, const Decimal& b);

// The one rounding of every figure printed from an exact value: a quotient with a remainder
// goes up when twice the remainder is more than the divisor, or equal to it (an exact half)
// and the quotient is odd; an exact half goes to the even neighbour, as printf rounds.
constexpr bool roundsUp(std::strong_ordering twiceRemainderToDivisor, bool oddQuotient) {
    return twiceRemainderToDivisor > 0 || (twiceRemainderToDivisor == 0 && oddQuotient);
}

// `whole` digits, then `fraction` digits after the point, times 10^`exponent`.
Decimal fromParts(std::string_view whole, std::string_view fraction, std::int64_t exponent);

// A plain decimal text: digits, optionally a point and more digits ("4.75", "10", "0.47");
// nothing else. No value for any other text.
std::optional<Decimal> parsePlainDecimal(std::string_view text);

} // namespace zel
