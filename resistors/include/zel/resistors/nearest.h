// SPDX-License-Identifier: MIT
// The standard values of an E-series around a resistance: a series value times any power of ten.
#pragma once

#include <span>
#include <string_view>

#include "zel/resistors/decimal.h"

namespace zel {

// One decade of a series, as the series writes it.
struct SeriesDecade {
    std::span<const std::string_view> values; // "1.0" … "9.1": plain decimals in [1, 10)
    int figures;                              // significant figures of the values and the code
    int tolerancePermille;                    // picks the tolerance band; 0 when none is stated
};

struct StandardValues {
    Decimal nearest; // whichever of below and above is closer; a tie goes to above
    Decimal below;   // the largest standard value <= the resistance
    Decimal above;   // the smallest standard value >= the resistance
};

// `ohms` must be greater than zero, and each series value a plain decimal in [1, 10) with at most
// `figures` significant figures; std::invalid_argument otherwise.
StandardValues nearestStandard(const Decimal& ohms, const SeriesDecade& series);

} // namespace zel
