// SPDX-License-Identifier: MIT
// What real parts add to an ideal answer: a tolerance, the exact range it allows, the power a
// part must take and the rating to buy, and the rounding of those figures for people to read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/reading.h"

namespace zel {

// The tolerance a series states, in percent: 20 for E6 … 0.5 for E192; none for 0 (E3).
std::optional<Decimal> seriesTolerance(int tolerancePermille);

// value × (1 − percent/100) and value × (1 + percent/100), exactly.
struct Bounds {
    Fraction min, max;
};
Bounds boundsOf(const Fraction& value, const Decimal& percent);

// The standard power rating to buy for a dissipation: the smallest of 1/16, 1/10, 1/8, 1/4,
// 1/2, 1, 2, 3 and 5 W at least twice the dissipation (the usual derating to half the rating).
// Its text, "1/4 W"; none above 2.5 W, where a power resistor is needed.
std::optional<std::string_view> powerRating(const Fraction& watts);

// a − b, exactly; a >= b.
Fraction difference(const Fraction& a, const Fraction& b);

} // namespace zel
