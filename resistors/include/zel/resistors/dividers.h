// SPDX-License-Identifier: MIT
// The voltage divider of two parts nearest a wanted output voltage: R1 from the input to the
// output, R2 from the output to ground, Vout = Vin × R2 / (R1 + R2).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"

namespace zel {

struct VoltageReading {
    Decimal volts;       // zero when refused
    std::string refusal; // a sentence for the user that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};

// A voltage as a positive decimal number with an optional exponent ("3.3", ".8", "1.2e-1"),
// optionally followed by "V", one space allowed before it ("5 V"). Refused: anything else, zero
// and negative values, and values outside the positive range of a double.
VoltageReading parseVoltage(std::string_view text);

struct Divider {
    Decimal r1, r2;
    Fraction vout;    // volts, exactly
    Fraction current; // amperes through both, exactly
};

// The pair of `parts` (as NetworkSearch takes them) whose output is nearest `vout`, exactly;
// among equally near pairs the one with the smallest R1 + R2, and among those always the same.
// 0 < vout < vin; std::invalid_argument otherwise.
Divider nearestDivider(std::span<const Decimal> parts, const Decimal& vin, const Decimal& vout);

} // namespace zel
