// SPDX-License-Identifier: MIT
// How far a value is from a reference, in percent, as every resistor tool writes it: exact,
// rounded once, an exact half to the even neighbour, as printf rounds.
#pragma once

#include <cstdint>
#include <string>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"

namespace zel {

// A value of `whole` · 10^`exponent`.
struct ScaledWhole {
    std::uint64_t whole;
    std::int64_t exponent;
};

// (value − reference) / reference × 100 with `decimals` (0 to 8) places, its sign always
// written, as "%+.*f%%" writes it: "+0.0000%", "-12.43%", "-0.00%" for a value just below.
// std::invalid_argument when `reference` is zero. In 64-bit integers, or 128-bit ones where
// the compiler has them, when both are whole numbers of one unit that fit (the common case of
// --nearest), else from the exact fractions.
std::string deviation(const Fraction& value, const Fraction& reference, int decimals);
std::string deviation(const Decimal& value, const Decimal& reference, int decimals);

// The same, appended to `out`: nothing allocated on the integers' way.
void appendDeviation(std::string& out, ScaledWhole value, ScaledWhole reference, int decimals);

} // namespace zel
