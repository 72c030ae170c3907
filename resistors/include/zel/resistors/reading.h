// SPDX-License-Identifier: MIT
// The strict reading of a resistance as engineers write it.
#pragma once

#include <string>
#include <string_view>

#include "zel/resistors/decimal.h"

namespace zel {

// What reading a typed resistance gives: its exact value in ohms, or why it is none.
struct ResistanceReading {
    Decimal ohms;        // zero when refused
    std::string refusal; // a sentence for the user that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};

// The strict reading of a resistance as engineers write it, UTF-8:
//   a decimal number with an optional exponent ("4700", ".47", "4.7e3"), optionally followed by
//   a multiplier letter ("4.7k"), or an RKM code with the letter in place of the point ("4k7",
//   "R47", "K47"); letters L (10^-3), R or r (1), K or k (10^3), M (10^6), G (10^9), T (10^12);
//   then optionally "Ω" (U+2126 or U+03A9) or "ohm"/"ohms" in any case. One space may stand
//   before the letter and one before the unit, none elsewhere.
// Refused: anything else, a lower-case "m" (milli or mega?), zero and negative values, and values
// outside the positive range of a double (its smallest subnormal to its largest finite value).
ResistanceReading parseResistance(std::string_view text);

// Whether `value` lies within the positive range of a double, its smallest subnormal to its
// largest finite value: the values this program works with.
bool inDoubleRange(const Decimal& value);

} // namespace zel
