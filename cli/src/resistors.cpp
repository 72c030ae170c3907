// SPDX-License-Identifier: MIT
#include "zel/cli/resistors.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "zel/resistors/markings.h"
#include "zel/resistors/reading.h"

namespace zel::cli {
namespace {

void appendShortText(std::string& out, const Decimal& ohms) {
    static const std::pair<int, char> kPrefixes[] = {{9, 'G'}, {6, 'M'}, {3, 'k'}};
    for (const auto& [power, suffix] : kPrefixes)
        if (!ohms.isZero() && ohms.magnitude() >= power) {
            ohms.appendText(out, -power);
            out += suffix;
            return;
        }
    ohms.appendText(out);
}

// What --nearest finds for one value, each figure worked out once.
struct Found {
    StandardValues standard;
    std::string belowDeviation, aboveDeviation;
    const std::string& nearestDeviation() const {
        return standard.nearest == standard.below ? belowDeviation : aboveDeviation;
    }
    std::vector<std::string_view> bands; // of the nearest value; empty when it has none
};

// Reads `valueText` and finds its neighbours; the reason when it is not a resistance.
std::string find(std::string_view valueText, const StandardSeries& series, Found& found) {
    ResistanceReading reading = parseResistance(valueText);
    if (!reading.ok())
        return std::move(reading.refusal);
    found.standard = series.nearest(reading.ohms);
    found.belowDeviation = deviationText(found.standard.below, reading.ohms);
    found.aboveDeviation = deviationText(found.standard.above, reading.ohms);
    found.bands = colourBands(found.standard.nearest, series.figures(), series.tolerancePermille());
    return {};
}

void appendBands(std::string& out, const std::vector<std::string_view>& bands) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i)
            out += ' ';
        out += bands[i];
    }
}

void appendLine(std::string& out, std::string_view label, const Decimal& standard,
                const std::string& deviation) {
    out += label;
    out += '\t';
    standard.appendText(out);
    out += '\t';
    appendShortText(out, standard);
    out += '\t';
    out += deviation;
    out += '\n';
}

} // namespace

std::string seriesNames() {
    std::string names;
    for (const res::Series& s : res::eSeries())
        names.append(names.empty() ? "" : ", ").append(s.name);
    return names;
}

SeriesDecade decadeOf(const res::Series& series) {
    return {series.values, series.figures, series.tolerancePermille};
}

void putSeries(const res::Series& series, Output& out) {
    for (const std::string_view value : series.values) {
        out.put(value);
        out.put('\n');
    }
}

std::string putNearest(std::string_view value, const res::Series& series, Output& out) {
    Answer answer = nearestAnswer(value, decadeOf(series));
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

std::string shortText(const Decimal& ohms) {
    std::string text;
    appendShortText(text, ohms);
    return text;
}

std::string deviationText(const Decimal& standard, const Decimal& value) {
    // The quotient of the exact decimals is rounded, not a double near it: a percentage just
    // below a half-hundredth must not round up.
    std::string text(1, standard < value ? '-' : '+');
    const std::int64_t unit = std::min(standard.exponent(), value.exponent());
    const auto s = standard.wholeUnits(unit), v = value.wholeUnits(unit);
    using Wide = unsigned __int128;
    if (s && v && *v != 0 && Wide(*s) < Wide(*v) * 1000) {
        // Both small whole numbers of one unit, and the deviation below 10^5 %, the common
        // case: hundredths of a percent are |s − v| · 10^4 / v, rounded half to even.
        const Wide scaled = Wide(*s > *v ? *s - *v : *v - *s) * 10000;
        Wide hundredths = scaled / *v;
        const Wide twiceRest = (scaled % *v) * 2;
        if (twiceRest > *v || (twiceRest == *v && hundredths % 2 != 0))
            ++hundredths;
        char buffer[32];
        const auto whole = static_cast<std::uint64_t>(hundredths / 100);
        char* end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
        const auto cents = static_cast<int>(hundredths % 100);
        *end++ = '.';
        *end++ = static_cast<char>('0' + cents / 10);
        *end++ = static_cast<char>('0' + cents % 10);
        *end++ = '%';
        text.append(buffer, end);
        return text;
    }
    const Decimal percent = roundedQuotient(distance(standard, value).timesPowerOfTen(2), value, 2);
    text += fixedText(percent, 2);
    text += '%';
    return text;
}

Answer nearestAnswer(std::string_view valueText, const StandardSeries& series) {
    Found found;
    if (std::string refusal = find(valueText, series, found); !refusal.empty())
        return {{}, std::move(refusal)};
    std::string lines;
    lines.reserve(160);
    appendLine(lines, "Nearest", found.standard.nearest, found.nearestDeviation());
    appendLine(lines, "Below", found.standard.below, found.belowDeviation);
    appendLine(lines, "Above", found.standard.above, found.aboveDeviation);
    if (!found.bands.empty()) {
        lines += "Bands\t";
        appendBands(lines, found.bands);
        lines += '\n';
    }
    return {std::move(lines), {}};
}

Answer nearestAnswer(std::string_view valueText, const SeriesDecade& series) {
    return nearestAnswer(valueText, StandardSeries(series));
}

Answer decodeAnswer(std::string_view marking) {
    MarkingReading reading = readMarking(marking, res::findSeries("E96")->values);
    if (!reading.ok())
        return {{}, std::move(reading.refusal)};
    std::string lines = "Value\t";
    reading.ohms.appendText(lines);
    lines += '\t';
    appendShortText(lines, reading.ohms);
    lines += '\n';
    if (reading.tolerancePercent) {
        lines += "Tolerance\t";
        lines += toleranceText(*reading.tolerancePercent);
        lines += '\n';
    }
    if (reading.tempcoPpmPerKelvin) {
        lines += "Tempco\t";
        lines += tempcoText(*reading.tempcoPpmPerKelvin);
        lines += '\n';
    }
    return {std::move(lines), {}};
}

std::string putDecode(std::string_view marking, Output& out) {
    Answer answer = decodeAnswer(marking);
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

} // namespace zel::cli
