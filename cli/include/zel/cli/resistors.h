// SPDX-License-Identifier: MIT
// Standard resistor values for the command line: a series' decade, and the nearest standard
// values to a typed resistance, with the series taken from the program's resources.
#pragma once

#include <string>
#include <string_view>

#include "zel/cli/output.h"
#include "zel/engine/resistors.h"
#include "zel/resources/series.h"

namespace zel::cli {

// "E3, E6, E12, E24, E48, E96, E192", for messages.
std::string seriesNames();

// What the engine needs of a series.
SeriesDecade decadeOf(const res::Series& series);

// The decade of `series`, one value a line.
void putSeries(const res::Series& series, Output& out);

// The four lines (three when the value has no colour code) of `--nearest`. Puts nothing and
// returns the reason when `value` is not a resistance; returns an empty text otherwise.
std::string putNearest(std::string_view value, const res::Series& series, Output& out);

} // namespace zel::cli
