// SPDX-License-Identifier: MIT
#include "zel/answers/standard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "zel/answers/escape.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/excerpt.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/reading.h"

namespace zel::answers {
namespace {

// Texts built by appending, for the sinks putPlainText takes.
struct StringSink {
    std::string text;
    void put(std::string_view piece) { text += piece; }
    void put(char c) { text += c; }
};

// The short form of digits · 10^exponent, put into `out`.
template <class Sink> void putShortText(Sink& out, std::string_view digits, std::int64_t exponent) {
    // Ordered from the largest power down, because the first one that fits is used.
    static const std::pair<int, char> kPrefixes[] = {{9, 'G'}, {6, 'M'}, {3, 'k'}};
    // The power of ten of the leading digit. Digits "47" with exponent 2 give 3, so the suffix is
    // k and the digits are put with exponent -1: "4.7k".
    const auto magnitude = exponent + static_cast<std::int64_t>(digits.size()) - 1;
    for (const auto& [power, suffix] : kPrefixes)
        if (!digits.empty() && magnitude >= power) {
            putPlainText(out, digits, exponent - power);
            out.put(suffix);
            return;
        }
    putPlainText(out, digits, exponent);
}

// Strips trailing zeros into the exponent, so 470 with exponent 1 becomes 47 with exponent 2,
// while d.value keeps the original form. scaled must not be 0, or the loop would never end.
StandardDigits digitsOf(const SeriesValue& value) {
    StandardDigits d{value, {}, 0, value.exponent};
    std::uint32_t scaled = value.scaled;
    for (; scaled % 10 == 0; scaled /= 10)
        ++d.exponent;
    // Ten characters hold the largest 32-bit number, 4294967295, so the conversion has room for
    // any value.
    d.size =
        static_cast<std::size_t>(std::to_chars(d.digits, d.digits + 10, scaled).ptr - d.digits);
    return d;
}

// The resistance as a whole number of 10^exponent: its digits, when they fit in 64 bits.
struct Resistance {
    // A reference, so the Decimal has to outlive this struct; findNearest keeps it in its local
    // reading.
    const Decimal& value;
    std::optional<std::uint64_t> whole; // of 10^value.exponent()
};

// The deviation of a standard value from the resistance: in integers, the common case, else
// from the exact decimals.
void appendDeviation(std::string& out, const StandardDigits& standard, const Resistance& r) {
    const SeriesValue& s = standard.value;
    if (r.whole)
        zel::appendDeviation(out, {s.scaled, s.exponent}, {*r.whole, r.value.exponent()}, 2);
    else
        out += deviation(s.decimal(), r.value, 2);
}

} // namespace

// Returns the refusal's text, or an empty string on success. After a refusal, found still holds
// whatever it held before. The strings in found are cleared and refilled rather than replaced, so
// one Found can serve many calls.
std::string findNearest(std::string_view valueText, const StandardSeries& series, Found& found) {
    ResistanceReading reading = parseResistance(valueText);
    if (!reading.ok())
        return std::move(reading.refusal);
    const Neighbours neighbours = series.neighbours(reading.ohms);
    found.standard = neighbours.standard();
    found.belowNearer = neighbours.belowNearer;
    const Resistance resistance{reading.ohms, reading.ohms.wholeUnits(reading.ohms.exponent())};
    // For a standard value, below and above are moved one step further out. Otherwise found.same
    // is not written and may be left from an earlier call, so read it only when found.standard is
    // set.
    if (found.standard) {
        // Below and above would both repeat it: the neighbours either side say more.
        found.same = digitsOf(neighbours.below);
        found.sameDeviation.clear();
        appendDeviation(found.sameDeviation, found.same, resistance);
        found.below = digitsOf(series.before(neighbours.below));
        found.above = digitsOf(series.after(neighbours.above));
    } else {
        found.below = digitsOf(neighbours.below);
        found.above = digitsOf(neighbours.above);
    }
    // appendDeviation adds to the end, so without clearing, a reused Found would gather the texts
    // of earlier values.
    found.belowDeviation.clear();
    appendDeviation(found.belowDeviation, found.below, resistance);
    found.aboveDeviation.clear();
    appendDeviation(found.aboveDeviation, found.above, resistance);
    // Taken only after the flags and the neighbours are filled in, since it chooses from found as
    // it then stands.
    const StandardDigits& nearest = found.nearest();
    found.bands =
        colourBands(nearest.view(), nearest.exponent, series.figures(), series.tolerancePermille());
    return {};
}

std::string seriesNames() {
    std::string names;
    for (const res::Series& s : res::eSeries())
        names.append(names.empty() ? "" : ", ").append(s.name);
    return names;
}

SeriesDecade decadeOf(const res::Series& series) {
    return {series.values, series.figures, series.tolerancePermille};
}

std::span<const std::string_view> e96Values() {
    return seriesOrE96(nullptr).values;
}

// Null stands for E96. The lookup runs once, on the first call, and its result is dereferenced
// unchecked, so the table of series must keep an entry with that name.
const res::Series& seriesOrE96(const res::Series* chosen) {
    static const res::Series& e96 = *res::findSeries("E96");
    return chosen ? *chosen : e96;
}

std::string shortText(const Decimal& ohms) {
    StringSink text;
    putShortText(text, ohms.digits(), ohms.exponent());
    return std::move(text.text);
}

NearestAnswer nearestAnswer(std::string_view valueText, const StandardSeries& series) {
    NearestAnswer answer;
    // findNearest writes straight into the answer; only its refusal text needs turning into a
    // refusal tied to the input.
    if (std::string refusal = findNearest(valueText, series, answer.found); !refusal.empty()) {
        answer.refusal = refusalOf(Input::Value, valueText, refusal);
        return answer;
    }
    answer.nearest = answer.found.nearest().value.decimal();
    answer.codes = smdCodes(answer.nearest, e96Values());
    return answer;
}

// Builds a StandardSeries on each call. For many values of one series, build it once and use the
// overload above.
NearestAnswer nearestAnswer(std::string_view valueText, const SeriesDecade& series) {
    return nearestAnswer(valueText, StandardSeries(series));
}

MarkingAnswer decodeAnswer(std::string_view marking) {
    // The E96 values are passed in whatever series the user works with, as readMarking takes them
    // for its lookup.
    MarkingReading reading = readMarking(marking, e96Values());
    if (!reading.ok())
        return {{}, {}, {}, refusalOf(Input::Marking, marking, reading.refusal)};
    return {std::move(reading.ohms), reading.tolerancePercent, reading.tempcoPpmPerKelvin, {}};
}

} // namespace zel::answers
