// SPDX-License-Identifier: MIT
// A quantity as people read it: the number with an SI prefix and its unit ("404.654 µA",
// "4.7 kΩ"), the same figures as the plain number the command line prints for scripts. The
// window's rows and zelcalc-cli --readable both make their numbers here.
#pragma once

#include <string>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"

namespace zel::answers {

enum class Unit { Ohm, Volt, Ampere, Watt };

// `value` shifted by a power of 1000 so that 1 <= number < 1000 (p to G; beyond them the number
// grows or shrinks), a space, the prefix and the unit's symbol: "4.7 kΩ", "12.8556 µW", "0 V".
// The digits are the value's own: nothing is rounded here.
std::string readableText(const Decimal& value, Unit unit);
// Of a computed value: its six significant figures, as the plain lines print it.
std::string readableText(const Fraction& value, Unit unit);

// The rating to buy for a part that takes `watts` ("1/16 W", "5 W"); beyond the largest, what
// makes it a power resistor, said so that six figures of the watts never contradict it.
std::string ratingText(const Fraction& watts);

} // namespace zel::answers
