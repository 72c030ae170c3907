// SPDX-License-Identifier: MIT
// How a resistor's value is marked on the part: the IEC 60062 colour code.
#pragma once

#include <string_view>
#include <vector>

#include "zel/resistors/decimal.h"

namespace zel {

// The colour code of a standard value: `figures` digit bands, the multiplier band, and the
// tolerance band where the tolerance has a colour (10 % silver, 5 % gold, 2 % red, 1 % brown,
// 0.5 % green). Empty when the code cannot express the value: a multiplier outside 10^-3 … 10^9
// or more significant digits than `figures`.
std::vector<std::string_view> colourBands(const Decimal& standard, int figures,
                                          int tolerancePermille);

} // namespace zel
