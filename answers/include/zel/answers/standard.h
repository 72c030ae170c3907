// SPDX-License-Identifier: MIT
// The answers of the standard-value and marking tools as texts, the same for the command line
// and the tools window: a series' name and decade, the nearest standard values to a typed
// resistance, and what a marking says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "zel/resistors/decimal.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/nearest.h"
#include "zel/resources/series.h"

namespace zel::answers {

// "E3, E6, E12, E24, E48, E96, E192", for messages.
std::string seriesNames();

// What the standard-value search needs of a series.
SeriesDecade decadeOf(const res::Series& series);

// The E96 decade, which the EIA-96 codes number.
std::span<const std::string_view> e96Values();

// The series chosen, or the tools' default, E96, when none is.
const res::Series& seriesOrE96(const res::Series* chosen);

// The short form: divided by 10^9, 10^6 or 10^3 (the largest that leaves at least 1), with the
// suffix "G", "M" or "k"; plain below 1000: "4.75k", "2.2M", "470", "0.47".
std::string shortText(const Decimal& ohms);

// The answer of a resistor tool, ready to print, or why there is none: then `lines` is empty
// and `refusal` a sentence that quotes the text.
struct Answer {
    std::string lines;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
using NearestAnswer = Answer;

// A standard value's significant digits and their power of ten.
struct StandardDigits {
    SeriesValue value;
    char digits[10];
    std::size_t size;
    std::int64_t exponent;
    std::string_view view() const { return {digits, size}; }
};

// What the nearest-value tool finds for one value, each figure worked out once.
struct Found {
    StandardDigits below, above;
    bool belowNearer = false;
    std::string belowDeviation, aboveDeviation;
    ColourCode bands; // of the nearest value; empty when it has none
    const StandardDigits& nearest() const { return belowNearer ? below : above; }
    const std::string& nearestDeviation() const {
        return belowNearer ? belowDeviation : aboveDeviation;
    }
};

// The band names separated by spaces, put into `out` (as putPlainText takes it).
template <class Sink> void putBands(Sink& out, const ColourCode& bands) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i > 0)
            out.put(' ');
        out.put(bands[i]);
    }
}

// Reads `valueText` and finds its neighbours in `series`; the reason when it is not a
// resistance.
std::string findNearest(std::string_view valueText, const StandardSeries& series, Found& found);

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

// A refusal of the resistor library (it begins with the text in quotes) made safe to show, the
// text in it as quoted() writes it, whatever bytes it holds.
std::string safeRefusal(std::string_view text, std::string_view refusal);

} // namespace zel::answers
