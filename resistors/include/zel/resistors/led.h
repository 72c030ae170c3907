// SPDX-License-Identifier: MIT
// The series resistor for LEDs: the smallest standard value at or above the one that gives the
// wanted current, so that the current never exceeds it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/nearest.h"
#include "zel/resistors/reading.h"

namespace zel {

struct LedQuery {
    Decimal supply, forward, current; // volts, volts, amperes; all > 0
    int count = 1;                    // LEDs in series, >= 1
};

struct LedAnswer {
    Fraction needed;             // (supply − count × forward) / current, ohms
    std::optional<Decimal> ohms; // the part; none when no part is large enough
    Fraction current, power;     // through it and in it, with that part
};

// For `parts` rising (a stock or a series within a range): the smallest at or above the
// resistance needed. std::invalid_argument unless count × forward < supply.
LedAnswer ledResistor(std::span<const Decimal> parts, const LedQuery& query);
// The same for all the values of a series, every decade.
LedAnswer ledResistor(const StandardSeries& series, const LedQuery& query);
// The same for a part `ohms` chosen elsewhere.
LedAnswer ledAnswer(const Decimal& ohms, const LedQuery& query);
// The resistance needed alone.
Fraction ledNeeded(const LedQuery& query);

} // namespace zel
