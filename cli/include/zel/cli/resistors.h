// SPDX-License-Identifier: MIT
// Standard resistor values for the command line: a series' decade, and the nearest standard
// values to a typed resistance, with the series taken from the program's resources.
#pragma once

#include <string>
#include <string_view>

#include "zel/cli/output.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/nearest.h"
#include "zel/resources/series.h"

namespace zel::cli {

// "E3, E6, E12, E24, E48, E96, E192", for messages.
std::string seriesNames();

// What the standard-value search needs of a series.
SeriesDecade decadeOf(const res::Series& series);

// The short form: divided by 10^9, 10^6 or 10^3 (the largest that leaves at least 1), with the
// suffix "G", "M" or "k"; plain below 1000: "4.75k", "2.2M", "470", "0.47".
std::string shortText(const Decimal& ohms);

// (standard − value) / value × 100, for a value greater than zero.
double deviationPercent(const Decimal& standard, const Decimal& value);
// That deviation with sign and two decimals, as "%+.2f%%" writes it in the C locale: "+1.06%",
// "-0.00%" for a tiny negative one.
std::string deviationText(const Decimal& standard, const Decimal& value);

// The answer to "which standard value is nearest to this text?", ready to print:
//   Nearest<TAB>OHMS<TAB>SHORT<TAB>DEVIATION
//   Below<TAB>…
//   Above<TAB>…
//   Bands<TAB>COLOURS     (left out when the code cannot express the nearest value)
// each line ending in '\n'. When the text is refused, `lines` is empty and `refusal` says why.
struct NearestAnswer {
    std::string lines;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
NearestAnswer nearestAnswer(std::string_view valueText, const SeriesDecade& series);

// The decade of `series`, one value a line.
void putSeries(const res::Series& series, Output& out);

// The four lines (three when the value has no colour code) of `--nearest`. Puts nothing and
// returns the reason when `value` is not a resistance; returns an empty text otherwise.
std::string putNearest(std::string_view value, const res::Series& series, Output& out);

} // namespace zel::cli
