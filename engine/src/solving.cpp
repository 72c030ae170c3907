// SPDX-License-Identifier: MIT
#include "zel/engine/solving.h"

#include "zel/engine/extended.h"
#include "zel/engine/reading.h"

namespace zel {
namespace {

using Q = Quantity;

// Derives the two missing electrical quantities from two known ones. findCase picks the first row
// whose known pair is filled in, and solve then uses that row's number to choose the formulas. The
// order inside a row matters: the known pair becomes a and b, and the results pair labels first
// and second.
constexpr Case kCases[] = {
    {1, {Q::Volts, Q::Current}, {Q::Resistance, Q::Power}},
    {2, {Q::Volts, Q::Resistance}, {Q::Current, Q::Power}},
    {3, {Q::Volts, Q::Power}, {Q::Current, Q::Resistance}},
    {4, {Q::Current, Q::Resistance}, {Q::Volts, Q::Power}},
    {5, {Q::Current, Q::Power}, {Q::Volts, Q::Resistance}},
    {6, {Q::Resistance, Q::Power}, {Q::Volts, Q::Current}},
};

// The selection for q must be a valid index into its unit list, as nothing here checks it.
Extended baseValue(Q q, const Cells& cells, const Selections& units) {
    const int i = indexOf(q);
    const float multiplier = scaleOf(q).units[static_cast<std::size_t>(units[i])].multiplier;
    return Extended(multiplier) * Extended(cells[i]);
}

double narrow(Extended x) {
    return x.toDouble();
}

} // namespace

int countKnown(const Cells& cells) {
    int known = 0;
    for (double cell : cells)
        known += isKnown(cell) ? 1 : 0;
    return known;
}

// With volts, current and resistance all known, row 1 wins and resistance is recomputed.
const Case* findCase(const Cells& cells) {
    for (const Case& c : kCases)
        if (isKnown(cells[indexOf(c.known[0])]) && isKnown(cells[indexOf(c.known[1])]))
            return &c;
    // The rows cover all six pairs, so null means fewer than two cells are known.
    return nullptr;
}

// Results are in base units; the units selected for the result quantities are not applied.
std::array<Result, 2> solve(const Case& c, const Cells& cells, const Selections& units) {
    const Extended a = baseValue(c.known[0], cells, units);
    const Extended b = baseValue(c.known[1], cells, units);
    double first = 0.0;
    double second = 0.0;
    switch (c.number) {
    case 1: // V, I
        first = narrow(a / b);
        second = narrow(a * b);
        break;
    case 2: // V, R
        first = narrow(a / b);
        second = narrow((a * a) / b);
        break;
    case 3: // V, P
        first = narrow(b / a);
        second = narrow((a * a) / b);
        break;
    case 4: // I, R
        first = narrow(a * b);
        second = narrow((a * a) * b);
        break;
    case 5: // I, P
        first = narrow(b / a);
        second = narrow(b / (a * a));
        break;
    // For example, 4 ohms and 100 W give √400 = 20 V and √25 = 5 A.
    case 6: // R, P: the root is taken of the value narrowed to double
        first = squareRoot(narrow(b * a));
        second = squareRoot(narrow(b / a));
        break;
    }
    return {Result{c.results[0], first}, Result{c.results[1], second}};
}

} // namespace zel
