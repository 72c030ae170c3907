// SPDX-License-Identifier: MIT
// The voltage divider of two parts nearest a wanted output voltage: R1 from the input to the
// output, R2 from the output to ground, Vout = Vin × R2 / (R1 + R2).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/reading.h"

namespace zel {

struct Divider {
    Decimal r1, r2;
    Fraction vout;    // volts, exactly
    Fraction current; // amperes through both, exactly
};

// The pair of `parts` (as NetworkSearch takes them) whose output is nearest `vout`, exactly;
// among equally near pairs the one with the smallest R1 + R2, and among those always the same.
// 0 < vout < vin; std::invalid_argument otherwise. `held`, when not empty, says how many of
// each part there are: R1 = R2 needs two, and there must be a pair.
Divider nearestDivider(std::span<const Decimal> parts, const Decimal& vin, const Decimal& vout,
                       std::span<const std::uint64_t> held = {});

} // namespace zel
