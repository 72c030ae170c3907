// SPDX-License-Identifier: MIT
// The six cases of two known quantities and their formulas, in extended precision.
#pragma once

#include <array>

#include "zel/engine/units.h"

namespace zel {

using Cells = std::array<double, 4>;   // value cells, indexed by Quantity
using Selections = std::array<int, 4>; // selected unit indexes, indexed by Quantity

struct Case {
    int number; // 1 to 6, in test order
    std::array<Quantity, 2> known;
    std::array<Quantity, 2> results; // computed and displayed in this order
};

int countKnown(const Cells& cells);

// The first case whose two cells are both known, or nullptr when none is.
const Case* findCase(const Cells& cells);

struct Result {
    Quantity quantity;
    double value; // in the base unit
};

// Both results of `c`, from the two known cells and their selected units only; the other
// cells and selections are not read.
std::array<Result, 2> solve(const Case& c, const Cells& cells, const Selections& units);

} // namespace zel
