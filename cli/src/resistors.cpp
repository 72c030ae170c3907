// SPDX-License-Identifier: MIT
#include "zel/cli/resistors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "zel/cli/escape.h"
#include "zel/resistors/excerpt.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/reading.h"

namespace zel::cli {
namespace {

// The short form of digits · 10^exponent, put into `out`.
void putShortText(Output& out, std::string_view digits, std::int64_t exponent) {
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

template <class Sink> void putBands(Sink& out, const ColourCode& bands) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i > 0)
            out.put(' ');
        out.put(bands[i]);
    }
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

// A standard value's significant digits and their power of ten.
struct StandardDigits {
    SeriesValue value;
    char digits[10];
    std::size_t size;
    std::int64_t exponent;
    std::string_view view() const { return {digits, size}; }
};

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

// What --nearest finds for one value, each figure worked out once.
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

// Reads `valueText` and finds its neighbours; the reason when it is not a resistance.
std::string find(std::string_view valueText, const StandardSeries& series, Found& found) {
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

void putLine(Output& out, std::string_view label, const StandardDigits& standard,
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

// A list line that cannot be read: its text and the reason, both safe to show.
bool putError(std::string_view line, std::string_view refusal, Output& out) {
    out.put(escaped(line));
    out.put("\tError: ");
    out.put(safeRefusal(line, refusal));
    out.put('\n');
    return false;
}

bool refuseLongLine(std::uint64_t length, Output& out) {
    out.put("\tError: ");
    out.put(longLineFault(length));
    out.put('\n');
    return false;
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
    StringOutput text;
    putShortText(text, ohms.digits(), ohms.exponent());
    return text.str();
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
    if (std::string refusal = find(valueText, series, found); !refusal.empty())
        return {{}, std::move(refusal)};
    StringOutput lines;
    putLine(lines, "Nearest", found.nearest(), found.nearestDeviation());
    putLine(lines, "Below", found.below, found.belowDeviation);
    putLine(lines, "Above", found.above, found.aboveDeviation);
    if (!found.bands.empty()) {
        lines.put("Bands\t");
        putBands(lines, found.bands);
        lines.put('\n');
    }
    return {lines.str(), {}};
}

Answer nearestAnswer(std::string_view valueText, const SeriesDecade& series) {
    return nearestAnswer(valueText, StandardSeries(series));
}

Answer decodeAnswer(std::string_view marking) {
    MarkingReading reading = readMarking(marking, res::findSeries("E96")->values);
    if (!reading.ok())
        return {{}, std::move(reading.refusal)};
    StringOutput lines;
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
    return {lines.str(), {}};
}

std::string putDecode(std::string_view marking, Output& out) {
    Answer answer = decodeAnswer(marking);
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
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

namespace {

// A line written in place, into the room an output buffer gave for it.
struct InPlace {
    char* at;
    void put(char c) { *at++ = c; }
    void put(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
};

// The columns of a --nearest - line after its text.
template <class Sink> void putColumns(Sink& out, const Found& found) {
    const auto column = [&out](const StandardDigits& ohms, const std::string& deviation) {
        out.put('\t');
        putPlainText(out, ohms.view(), ohms.exponent);
        out.put('\t');
        out.put(deviation);
    };
    column(found.nearest(), found.nearestDeviation());
    column(found.below, found.belowDeviation);
    column(found.above, found.aboveDeviation);
    out.put('\t');
    putBands(out, found.bands);
    out.put('\n');
}

// At least as many bytes as the plain text of `d` takes.
std::size_t textBound(const StandardDigits& d) {
    return d.size + 2 + static_cast<std::size_t>(d.exponent < 0 ? -d.exponent : d.exponent);
}

} // namespace

bool NearestList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    Found found;
    if (const std::string refusal = find(line, series_, found); !refusal.empty())
        return putError(line, refusal, out);
    out.put(line);
    // The rest in one piece, straight into the buffer, when it holds that much.
    // Nearest is one of the other two: each of those at most twice, and bands of at most 41.
    const std::size_t bound = 64 + 2 * (textBound(found.below) + textBound(found.above) +
                                        found.belowDeviation.size() + found.aboveDeviation.size());
    if (char* room = out.room(bound)) {
        InPlace in{room};
        putColumns(in, found);
        out.commit(in.at);
    } else {
        putColumns(out, found);
    }
    return true;
}

void ListAnswerer::echoLong(std::string_view piece, Output& out) {
    out.put(escaped(piece));
}

bool ListAnswerer::refuseLong(std::uint64_t length, Output& out) {
    return refuseLongLine(length, out);
}

DecodeList::DecodeList() : e96_(res::findSeries("E96")->values) {}

bool DecodeList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    const MarkingReading reading = readMarking(line, e96_);
    if (!reading.ok())
        return putError(line, reading.refusal, out);
    out.put(line);
    out.put('\t');
    putPlainText(out, reading.ohms.digits(), reading.ohms.exponent());
    out.put('\t');
    if (reading.tolerancePercent)
        out.put(toleranceText(*reading.tolerancePercent));
    out.put('\t');
    if (reading.tempcoPpmPerKelvin)
        out.put(tempcoText(*reading.tempcoPpmPerKelvin));
    out.put('\n');
    return true;
}

} // namespace zel::cli
