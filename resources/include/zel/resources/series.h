// SPDX-License-Identifier: MIT
// The E-series of preferred resistor values, one decade each (from 1 up to 10), as IEC 60063
// publishes them: the tables typed in, not worked out from a formula, because the published
// values depart from any rounding rule in places.
#pragma once

#include <span>
#include <string_view>

namespace zel::res {

struct Series {
    std::string_view name;                    // "E3" … "E192"
    std::span<const std::string_view> values; // rising, as the series writes them: "1.0", "4.75"
    int figures;                              // significant figures: 2 up to E24, 3 from E48
    int tolerancePermille;                    // 200 for ±20 %; 0 where none is stated (E3)
};

// E3, E6, E12, E24, E48, E96 and E192, in that order.
std::span<const Series> eSeries();

// The series called `name` in upper or lower case ("E24", "e24"); nullptr when there is none.
const Series* findSeries(std::string_view name);

} // namespace zel::res
