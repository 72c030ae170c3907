// SPDX-License-Identifier: MIT
// The resistor tools' readings of what users type: a resistance, a voltage, a current and a
// percentage, each its exact value or a refusal that names the text. The grammar and the
// prefixes and units of each quantity are written.h's; the refusals are these.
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

struct VoltageReading {
    Decimal volts;       // zero when refused
    std::string refusal; // a sentence for the user that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};

// A voltage as a positive decimal number with an optional exponent ("3.3", ".8", "1.2e-1"),
// optionally followed by "V", one space allowed before it ("5 V"). Refused: anything else, zero
// and negative values, and values outside the positive range of a double.
VoltageReading parseVoltage(std::string_view text);

struct CurrentReading {
    Decimal amps;        // zero when refused
    std::string refusal; // a sentence that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};

// A current as a positive decimal number with an optional exponent, optionally followed by
// "A", "mA", "µA" or "uA", one space allowed before it ("20mA", "0.02", "20 mA", "0,02 A").
CurrentReading parseCurrent(std::string_view text);

// A current of a window or a pin, any SI prefix before an optional "A" ("10u", "1 mA", "2e-5");
// zero only when `zero` allows it. Refused: anything else and negative values.
CurrentReading parseSmallCurrent(std::string_view text, bool zero);

// Any other quantity of the tools that a plain number, a sign and a unit make.
struct AmountReading {
    Decimal value; // the magnitude; zero when refused
    bool negative = false;
    std::string refusal; // a sentence that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};
// A temperature coefficient in ppm/K ("100", "50ppm", "25 ppm/K"), zero or more, below 10^6.
AmountReading parseTempco(std::string_view text);
// A temperature in °C ("-40", "85", "125 °C", "0C"), at or above absolute zero, below 10^6.
AmountReading parseTemperature(std::string_view text);
// An amplifier's gain ("47", "10x", "2.5 ×"), greater than zero, below 10^12.
AmountReading parseGain(std::string_view text);

struct PercentReading {
    Decimal percent;     // zero when refused
    std::string refusal; // a sentence that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};

// A tolerance in percent: a decimal number ("1", "0.5", "0,5"), optionally followed by "%",
// one space allowed before it. Refused: anything else, zero, 100 % or more (a part that may
// be worth nothing), more than 18 decimals and 10^10 or more.
PercentReading parseTolerance(std::string_view text);
// A nearness in percent, as --within takes it: the same reading, also of 100 or more.
PercentReading parsePercent(std::string_view text);

} // namespace zel
