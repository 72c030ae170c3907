// SPDX-License-Identifier: MIT
// Exact decimal numbers for resistor values: typed texts and series values are decimals, so
// ties and exact standard values are decided exactly, never by binary floating point.
#pragma once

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

    bool isZero() const { return digits_.empty(); }
    // The significant digits, without leading or trailing zeros; empty for zero.
    const std::string& digits() const { return digits_; }
    // The power of ten of the last significant digit: 4750 is "475" and 1.
    std::int64_t exponent() const { return exponent_; }
    // The power of ten of the leading digit: 3 for 4750, -1 for 0.47. Not for zero.
    std::int64_t magnitude() const;

    Decimal timesPowerOfTen(std::int64_t n) const;

    // Plain decimal, without exponent or trailing zeros: "4750", "0.47", "0".
    std::string text() const;

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

private:
    std::string digits_;
    std::int64_t exponent_ = 0;
};

// |a − b|, exactly.
Decimal distance(const Decimal& a, const Decimal& b);

// `whole` digits, then `fraction` digits after the point, times 10^`exponent`.
Decimal fromParts(std::string_view whole, std::string_view fraction, std::int64_t exponent);

// A plain decimal text: digits, optionally a point and more digits ("4.75", "10", "0.47");
// nothing else. No value for any other text.
std::optional<Decimal> parsePlainDecimal(std::string_view text);

} // namespace zel
