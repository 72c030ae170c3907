// SPDX-License-Identifier: MIT
#include "zel/cli/resistors.h"

#include <charconv>
#include <cstdint>

#include "zel/resistors/markings.h"
#include "zel/resistors/reading.h"

namespace zel::cli {
namespace {

// `digits` read as d.ddd… × 10^exponent, rounded to the nearest double.
double toDouble(const std::string& digits, std::int64_t exponent) {
    std::string text =
        digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string line(std::string_view label, const Decimal& standard, const Decimal& value) {
    return std::string(label) + "\t" + standard.text() + "\t" + shortText(standard) + "\t" +
           deviationText(standard, value) + "\n";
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
    NearestAnswer answer = nearestAnswer(value, decadeOf(series));
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

std::string shortText(const Decimal& ohms) {
    static const std::pair<int, std::string_view> kPrefixes[] = {{9, "G"}, {6, "M"}, {3, "k"}};
    for (const auto& [power, suffix] : kPrefixes)
        if (!ohms.isZero() && ohms.magnitude() >= power)
            return ohms.timesPowerOfTen(-power).text() + std::string(suffix);
    return ohms.text();
}

double deviationPercent(const Decimal& standard, const Decimal& value) {
    if (standard == value)
        return 0.0;
    const Decimal difference = distance(standard, value);
    const double sign = standard < value ? -1.0 : 1.0;
    // The powers of ten are taken apart first, so neither side of the division leaves a
    // double's range; a quotient this small rounds to zero anyway.
    const std::int64_t shift = difference.magnitude() - value.magnitude() + 2;
    if (shift < -300)
        return sign * 0.0;
    return sign * (toDouble(difference.digits(), shift) / toDouble(value.digits(), 0));
}

std::string deviationText(const Decimal& standard, const Decimal& value) {
    // The sign goes in front of the figures in the buffer, not into the string afterwards:
    // GCC 12 at -O3 takes an insert at the front for an overlapping copy (-Wrestrict). A
    // negative figure brings its own sign.
    char buffer[64];
    buffer[0] = '+';
    const double percent = deviationPercent(standard, value);
    const auto result =
        std::to_chars(buffer + 1, buffer + sizeof buffer - 1, percent, std::chars_format::fixed, 2);
    *result.ptr = '%';
    char* begin = buffer[1] == '-' ? buffer + 1 : buffer;
    return std::string(begin, result.ptr + 1);
}

NearestAnswer nearestAnswer(std::string_view valueText, const SeriesDecade& series) {
    const ResistanceReading reading = parseResistance(valueText);
    if (!reading.ok())
        return {{}, reading.refusal};
    const StandardValues standard = nearestStandard(reading.ohms, series);
    std::string lines = line("Nearest", standard.nearest, reading.ohms) +
                        line("Below", standard.below, reading.ohms) +
                        line("Above", standard.above, reading.ohms);
    const auto bands = colourBands(standard.nearest, series.figures, series.tolerancePermille);
    if (!bands.empty()) {
        lines += "Bands\t";
        for (std::size_t i = 0; i < bands.size(); ++i)
            lines.append(i ? " " : "").append(bands[i]);
        lines += "\n";
    }
    return {lines, {}};
}

} // namespace zel::cli
