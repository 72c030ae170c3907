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
    static const std::pair<int, char> kPrefixes[] = {{9, 'G'}, {6, 'M'}, {3, 'k'}};
    const auto magnitude = exponent + static_cast<std::int64_t>(digits.size()) - 1;
    for (const auto& [power, suffix] : kPrefixes)
        if (!digits.empty() && magnitude >= power) {
            putPlainText(out, digits, exponent - power);
            out.put(suffix);
            return;
        }
    putPlainText(out, digits, exponent);
}

StandardDigits digitsOf(const SeriesValue& value) {
    StandardDigits d{value, {}, 0, value.exponent};
    std::uint32_t scaled = value.scaled;
    for (; scaled % 10 == 0; scaled /= 10)
        ++d.exponent;
    d.size =
        static_cast<std::size_t>(std::to_chars(d.digits, d.digits + 10, scaled).ptr - d.digits);
    return d;
}

// The resistance as a whole number of 10^exponent: its digits, when they fit in 64 bits.
struct Resistance {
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

template <class Sink>
void putLine(Sink& out, std::string_view label, const StandardDigits& standard,
             const std::string& deviation) {
    out.put(label);
    out.put('\t');
    putPlainText(out, standard.view(), standard.exponent);
    out.put('\t');
    putShortText(out, standard.view(), standard.exponent);
    out.put('\t');
    out.put(deviation);
    out.put('\n');
}

} // namespace

std::string findNearest(std::string_view valueText, const StandardSeries& series, Found& found) {
    ResistanceReading reading = parseResistance(valueText);
    if (!reading.ok())
        return std::move(reading.refusal);
    const Neighbours neighbours = series.neighbours(reading.ohms);
    found.below = digitsOf(neighbours.below);
    found.above = digitsOf(neighbours.above);
    found.belowNearer = neighbours.belowNearer;
    const Resistance resistance{reading.ohms, reading.ohms.wholeUnits(reading.ohms.exponent())};
    found.belowDeviation.clear();
    appendDeviation(found.belowDeviation, found.below, resistance);
    found.aboveDeviation.clear();
    appendDeviation(found.aboveDeviation, found.above, resistance);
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

const res::Series& seriesOrE96(const res::Series* chosen) {
    static const res::Series& e96 = *res::findSeries("E96");
    return chosen ? *chosen : e96;
}

std::string shortText(const Decimal& ohms) {
    StringSink text;
    putShortText(text, ohms.digits(), ohms.exponent());
    return std::move(text.text);
}

Answer nearestAnswer(std::string_view valueText, const StandardSeries& series) {
    Found found;
    if (std::string refusal = findNearest(valueText, series, found); !refusal.empty())
        return {{}, std::move(refusal)};
    StringSink lines;
    putLine(lines, "Nearest", found.nearest(), found.nearestDeviation());
    putLine(lines, "Below", found.below, found.belowDeviation);
    putLine(lines, "Above", found.above, found.aboveDeviation);
    if (!found.bands.empty()) {
        lines.put("Bands\t");
        putBands(lines, found.bands);
        lines.put('\n');
    }
    return {std::move(lines.text), {}};
}

Answer nearestAnswer(std::string_view valueText, const SeriesDecade& series) {
    return nearestAnswer(valueText, StandardSeries(series));
}

Answer decodeAnswer(std::string_view marking) {
    MarkingReading reading = readMarking(marking, e96Values());
    if (!reading.ok())
        return {{}, std::move(reading.refusal)};
    StringSink lines;
    lines.put("Value\t");
    putPlainText(lines, reading.ohms.digits(), reading.ohms.exponent());
    lines.put('\t');
    putShortText(lines, reading.ohms.digits(), reading.ohms.exponent());
    lines.put('\n');
    if (reading.tolerancePercent) {
        lines.put("Tolerance\t");
        lines.put(toleranceText(*reading.tolerancePercent));
        lines.put('\n');
    }
    if (reading.tempcoPpmPerKelvin) {
        lines.put("Tempco\t");
        lines.put(tempcoText(*reading.tempcoPpmPerKelvin));
        lines.put('\n');
    }
    return {std::move(lines.text), {}};
}

std::string safeRefusal(std::string_view text, std::string_view refusal) {
    // The library quotes the text's start as it is, and counts the rest.
    const Excerpt excerpt = excerptOf(text);
    const std::string note = excerpt.note();
    const std::size_t quoteSize = excerpt.shown.size() + 2 + note.size();
    const bool quotesText = refusal.size() >= quoteSize && refusal.front() == '"' &&
                            refusal.substr(1, excerpt.shown.size()) == excerpt.shown &&
                            refusal[excerpt.shown.size() + 1] == '"' &&
                            refusal.substr(excerpt.shown.size() + 2, note.size()) == note;
    if (!quotesText)
        return escaped(refusal);
    std::string safe = quoted(text);
    safe += escaped(refusal.substr(quoteSize));
    return safe;
}

} // namespace zel::answers
