// SPDX-License-Identifier: MIT
// The answers of the standard-value and marking tools as data, the same for the command line
// and the tools window: a series' name and decade, the nearest standard values to a typed
// resistance, and what a marking says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zel/answers/refusal.h"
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

// A standard value's significant digits and their power of ten.
struct StandardDigits {
    SeriesValue value;
    char digits[10];
    std::size_t size;
    std::int64_t exponent;
    std::string_view view() const { return {digits, size}; }
};

// What the nearest-value tool finds for one value, each figure worked out once. Below and
// above are the neighbours either side; when the value is itself standard it is the nearest
// (`standard`), and below and above are the values before and after it.
struct Found {
    StandardDigits below, above;
    bool belowNearer = false;
    bool standard = false;
    StandardDigits same; // the value itself, when standard
    std::string belowDeviation, aboveDeviation, sameDeviation;
    ColourCode bands; // of the nearest value; empty when it has none
    const StandardDigits& nearest() const { return standard ? same : belowNearer ? below : above; }
    const std::string& nearestDeviation() const {
        return standard ? sameDeviation : belowNearer ? belowDeviation : aboveDeviation;
    }
};

// Reads `valueText` and finds its neighbours in `series`; the reason when it is not a
// resistance.
std::string findNearest(std::string_view valueText, const StandardSeries& series, Found& found);

// The answer to "which standard value is nearest to this text?": the two neighbours with
// their deviations, the nearest one's value, colour bands (empty when the code cannot express
// it) and printed codes; or why the text is not a resistance (of Input::Value).
struct NearestAnswer {
    Found found;
    Decimal nearest;
    SmdCodes codes;
    Refusal refusal;
    bool ok() const { return !refusal; }
};
NearestAnswer nearestAnswer(std::string_view valueText, const StandardSeries& series);
NearestAnswer nearestAnswer(std::string_view valueText, const SeriesDecade& series);

// The answer to "what does this marking say?", colour bands or a printed code: the value, the
// tolerance when the marking states or implies one, the tempco of a sixth band; or why it is
// no marking (of Input::Marking).
struct MarkingAnswer {
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;
    std::optional<int> tempcoPpmPerKelvin;
    Refusal refusal;
    bool ok() const { return !refusal; }
};
MarkingAnswer decodeAnswer(std::string_view marking);

} // namespace zel::answers
