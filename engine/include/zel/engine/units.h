// SPDX-License-Identifier: MIT
// The four quantities and their unit scales. A unit's list index is its identity everywhere:
// its place in the unit list, its multiplier, and what the displays select.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace zel {

enum class Quantity { Volts, Current, Resistance, Power };

inline constexpr std::array<Quantity, 4> kQuantities{Quantity::Volts, Quantity::Current,
                                                     Quantity::Resistance, Quantity::Power};

constexpr int indexOf(Quantity q) {
    return static_cast<int>(q);
}

struct Unit {
    std::string_view label;     // as the unit list shows it, Windows-1252 (µ is 0xB5)
    std::string_view utf8Label; // the same label for terminals and files
    float multiplier;           // to the base unit; single precision on purpose
};

struct UnitScale {
    std::string_view name; // "Volts", "Current", "Resistance", "Power"
    std::span<const Unit> units;
    int defaultIndex;
};

const UnitScale& scaleOf(Quantity q);

// Index of the unit whose UTF-8 label is `label`, or -1. An ASCII 'u' or a Greek small letter
// mu (U+03BC) may stand for the micro sign 'µ' (U+00B5), and "kV" and "kW" for "KV" and "KW".
int findUnit(Quantity q, std::string_view label);

} // namespace zel
