// SPDX-License-Identifier: MIT
#include "zel/answers/standard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "zel/answers/escape.h"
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

// Deviations are worked out in 64-bit integers, and where the compiler has them in 128-bit ones
// too (a 17-digit value needs them), before the exact decimals are asked.
#if defined(__SIZEOF_INT128__)
using Wide = unsigned __int128;
#else
using Wide = std::uint64_t;
#endif

template <class Whole> constexpr Whole kMaxWhole = ~Whole{0};

// 10^0 up to the largest power of ten that `Whole` holds.
template <class Whole>
constexpr auto kPowersOfTen = [] {
    std::array<Whole, sizeof(Whole) == 8 ? 20 : 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// |s − v| · 10^4 / v rounded half to even: the deviation in hundredths of a percent, for whole
// numbers of one unit, v not zero. No value when |s − v| · 10^4 would not fit, or when s is a
// thousand times v or more; the exact decimals decide those.
template <class Whole> std::optional<std::uint64_t> deviationHundredths(Whole s, Whole v) {
    const Whole difference = s > v ? s - v : v - s;
    if (difference > kMaxWhole<Whole> / 10000 || s / 1000 >= v)
        return std::nullopt;
    const Whole scaled = difference * 10000, rest = scaled % v;
    const auto hundredths = static_cast<std::uint64_t>(scaled / v); // below 10^7
    // Twice the remainder against v, without computing twice the remainder.
    return roundsUp(rest <=> v - rest, hundredths % 2 != 0) ? hundredths + 1 : hundredths;
}

// `whole` · 10^`shift`, when it fits.
template <class Whole> std::optional<Whole> shifted(std::uint64_t whole, std::int64_t shift) {
    const auto& powers = kPowersOfTen<Whole>;
    if (shift < 0 || shift >= static_cast<std::int64_t>(powers.size()) ||
        whole > kMaxWhole<Whole> / powers[static_cast<std::size_t>(shift)])
        return std::nullopt;
    return Whole{whole} * powers[static_cast<std::size_t>(shift)];
}

void appendDeviation(std::string& out, bool negative, std::uint64_t hundredths) {
    char buffer[32];
    char* end = buffer;
    *end++ = negative ? '-' : '+';
    end = std::to_chars(end, buffer + sizeof buffer - 4, hundredths / 100).ptr;
    const auto cents = static_cast<int>(hundredths % 100);
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    *end++ = '%';
    out.append(buffer, end);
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

// The deviation of a standard value from the resistance, in `Whole` integers when both are
// whole numbers of one unit that fit; false when they do not.
template <class Whole>
bool appendDeviationIn(std::string& out, const SeriesValue& s, const Resistance& r) {
    const std::int64_t unit = std::min(s.exponent, r.value.exponent());
    const auto scaled = shifted<Whole>(s.scaled, s.exponent - unit);
    const auto value = shifted<Whole>(*r.whole, r.value.exponent() - unit);
    if (!scaled || !value || *value == 0)
        return false;
    const auto hundredths = deviationHundredths(*scaled, *value);
    if (hundredths)
        appendDeviation(out, *scaled < *value, *hundredths);
    return hundredths.has_value();
}

// The deviation of a standard value from the resistance: in integers, the common case, else
// from the exact decimals.
void appendDeviation(std::string& out, const StandardDigits& standard, const Resistance& r) {
    const SeriesValue& s = standard.value;
    if (r.whole && (appendDeviationIn<std::uint64_t>(out, s, r) ||
                    (sizeof(Wide) > 8 && appendDeviationIn<Wide>(out, s, r))))
        return;
    out += deviationText(s.decimal(), r.value);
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

std::string deviationText(const Decimal& standard, const Decimal& value) {
    // The quotient of the exact decimals is rounded, not a double near it: a percentage just
    // below a half-hundredth must not round up.
    std::string text;
    const std::int64_t unit = std::min(standard.exponent(), value.exponent());
    const auto s = standard.wholeUnits(unit), v = value.wholeUnits(unit);
    if (s && v && *v != 0) {
        auto hundredths = deviationHundredths(*s, *v);
        if (!hundredths && sizeof(Wide) > 8)
            hundredths = deviationHundredths(Wide{*s}, Wide{*v});
        if (hundredths) {
            appendDeviation(text, standard < value, *hundredths);
            return text;
        }
    }
    text += standard < value ? '-' : '+';
    text += fixedText(roundedQuotient(distance(standard, value).timesPowerOfTen(2), value, 2), 2);
    text += '%';
    return text;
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
