// SPDX-License-Identifier: MIT
// Standard resistor values for the command line: a series' decade, the nearest standard values
// to a typed resistance, and what a marking says, with the series taken from the program's
// resources.
#pragma once

#include <string>
#include <string_view>

#include "zel/cli/lines.h"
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

// (standard − value) / value × 100 for a value greater than zero, exactly, rounded to two decimals
// (an exact half to even), with its sign:
// "+1.06%", "-0.00%" for a tiny negative one, "+0.00%" for none.
std::string deviationText(const Decimal& standard, const Decimal& value);

// The answer of a resistor tool, ready to print, or why there is none: then `lines` is empty
// and `refusal` a sentence that quotes the text.
struct Answer {
    std::string lines;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
using NearestAnswer = Answer;

// The answer to "which standard value is nearest to this text?":
//   Nearest<TAB>OHMS<TAB>SHORT<TAB>DEVIATION
//   Below<TAB>…
//   Above<TAB>…
//   Bands<TAB>COLOURS     (left out when the code cannot express the nearest value)
// each line ending in '\n'.
Answer nearestAnswer(std::string_view valueText, const StandardSeries& series);
Answer nearestAnswer(std::string_view valueText, const SeriesDecade& series);

// The answer to "what does this marking say?", colour bands or a printed code:
//   Value<TAB>OHMS<TAB>SHORT
//   Tolerance<TAB>TEXT    ("±5%"; when the marking states or implies one)
//   Tempco<TAB>TEXT       ("100 ppm/K"; for a sixth band)
Answer decodeAnswer(std::string_view marking);

// The decade of `series`, one value a line.
void putSeries(const res::Series& series, Output& out);

// The four lines (three when the value has no colour code) of `--nearest`. Puts nothing and
// returns the reason when `value` is not a resistance; returns an empty text otherwise.
std::string putNearest(std::string_view value, const res::Series& series, Output& out);

// The lines of `--decode`, or the reason, as putNearest.
std::string putDecode(std::string_view marking, Output& out);

// `--nearest -` and `--decode -`: one answer a line, each line of input (without its line end)
// giving one line out. A value that is read gives its text as given, then the answer's columns,
// tab-separated:
//   nearest: NEAREST DEVIATION BELOW DEVIATION ABOVE DEVIATION BANDS (OHMS; BANDS may be empty)
//   decode:  OHMS TOLERANCE TEMPCO (either of the last two may be empty)
// One that is not gives the text, escaped (escape.h), a tab and "Error: " with the reason. An
// empty line, or one that begins with '#', is copied as it is, as --batch does. A line too
// long to hold is echoed escaped, then refused with its length.
class ListAnswerer : public LineAnswerer {
public:
    void echoLong(std::string_view piece, Output& out) override;
    bool refuseLong(std::uint64_t length, Output& out) override;
};

class NearestList final : public ListAnswerer {
public:
    explicit NearestList(const res::Series& series) : series_(decadeOf(series)) {}
    bool answer(std::string_view line, Output& out) override;

private:
    StandardSeries series_;
};

class DecodeList final : public ListAnswerer {
public:
    DecodeList();
    bool answer(std::string_view line, Output& out) override;

private:
    std::span<const std::string_view> e96_;
};

// A refusal of the resistor library (it begins with the text in quotes) made safe to show, the
// text in it as quoted() writes it, whatever bytes it holds.
std::string safeRefusal(std::string_view text, std::string_view refusal);

} // namespace zel::cli
