// SPDX-License-Identifier: MIT
// Whole numbers of any size, and exact fractions of them, for the values of resistor networks:
// a network's value is a fraction of its parts' decimals, and nearness is decided on it exactly.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "zel/resistors/decimal.h"

namespace zel {

using Limb = std::uint64_t;

// Numbers as little-endian limbs, for callers that keep their numbers in fixed arrays or in
// buffers they reuse: these never allocate.
namespace limbs {

// a <=> b; leading zero limbs do not count.
std::strong_ordering compare(std::span<const Limb> a, std::span<const Limb> b);
// out = a × b; out must have a.size() + b.size() limbs and not overlap a or b.
void multiply(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out);
// acc += b; the carry out of acc's top limb is returned.
Limb add(std::span<Limb> acc, std::span<const Limb> b);

} // namespace limbs

class Natural {
public:
    Natural() = default; // zero
    Natural(std::uint64_t value);

    // A text of ASCII digits; empty is zero.
    static Natural fromDigits(std::string_view digits);
    static Natural powerOfTen(std::int64_t n);

    bool isZero() const { return limbs_.empty(); }
    std::span<const Limb> limbs() const { return limbs_; }
    // In decimal, without leading zeros: "0", "4750".
    std::string text() const;

    friend Natural operator+(const Natural& a, const Natural& b);
    // a − b, for a >= b.
    friend Natural operator-(const Natural& a, const Natural& b);
    friend Natural operator*(const Natural& a, const Natural& b);
    friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);
    friend bool operator==(const Natural& a, const Natural& b) = default;

    // Quotient and remainder; `divisor` must not be zero.
    static std::pair<Natural, Natural> divide(const Natural& dividend, const Natural& divisor);

private:
    void trim();
    std::vector<Limb> limbs_; // little-endian, no leading zero limb
};

// A non-negative rational number: numerator / denominator × 10^exponent, the denominator > 0.
struct Fraction {
    Natural numerator;
    Natural denominator{1};
    std::int64_t exponent = 0;

    static Fraction of(const Decimal& value);
    bool isZero() const { return numerator.isZero(); }
};

std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);
bool operator==(const Fraction& a, const Fraction& b);
Fraction operator+(const Fraction& a, const Fraction& b);
Fraction operator*(const Fraction& a, const Fraction& b);
// a / b, for b > 0.
Fraction operator/(const Fraction& a, const Fraction& b);
// |a − b|.
Fraction distance(const Fraction& a, const Fraction& b);

// `value` (> 0) rounded to `figures` significant digits, an exact half to even: 767.4418… to 6
// is 767.442, 1.953125 is 1.95312.
Decimal roundSignificant(const Fraction& value, int figures);
// `value` rounded to `decimals` places after the point, an exact half to even.
Decimal roundDecimals(const Fraction& value, int decimals);

} // namespace zel
