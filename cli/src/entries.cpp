// SPDX-License-Identifier: MIT
#include "zel/cli/entries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "zel/answers/escape.h"
#include "zel/answers/utf8.h"
#include "zel/cli/calculator.h"
#include "zel/engine/reading.h"
#include "zel/resistors/written.h"

namespace zel::cli {
namespace {

using namespace std::string_view_literals;
using Q = Quantity;

// How single mode writes each quantity.
const written::Quantity& writtenAs(Q q) {
    switch (q) {
    case Q::Volts:
        return written::kVoltage;
    case Q::Current:
        return written::kCurrent;
    case Q::Resistance:
        return written::kResistance;
    case Q::Power:
        break;
    }
    return written::kPower;
}

// A value as written: a number, a prefix and a unit, or for resistance the letter in place of
// the point. Spaces around it do not count.
struct Written {
    bool negative = false;
    std::string_view whole, fraction;
    std::optional<std::int64_t> exponent; // as written; held to a cap far beyond any double
    int power = 0;                        // the prefix's; 0 without one
};

constexpr std::int64_t kExponentCap = 1'000'000'000;

// A value with its prefix or unit; a bare number is the field's to read.
std::optional<Written> readWritten(Q q, std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const written::Reading r = written::read(text, writtenAs(q), written::kSingleModeStyle);
    if (!r.ok() || (!r.prefix && !r.unit))
        return std::nullopt;
    Written w{r.negative, r.whole, r.fraction, r.exponent, r.power};
    if (w.exponent)
        w.exponent = std::clamp(*w.exponent, -kExponentCap, kExponentCap);
    return w;
}

// The written number times 10^shift, as text: the point moved, or the exponent changed.
std::string shiftedText(const Written& w, std::int64_t shift) {
    std::string text = w.negative ? "-" : "";
    if (w.exponent) {
        text += w.whole.empty() ? "0"sv : w.whole;
        if (!w.fraction.empty())
            text.append(".").append(w.fraction);
        return text + "e" + std::to_string(*w.exponent + shift);
    }
    const std::string digits = std::string(w.whole) + std::string(w.fraction);
    const std::int64_t point = static_cast<std::int64_t>(w.whole.size()) + shift;
    const auto size = static_cast<std::int64_t>(digits.size());
    std::string number;
    if (point <= 0)
        number = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point >= size)
        number = digits + std::string(static_cast<std::size_t>(point - size), '0');
    else
        number = digits.substr(0, static_cast<std::size_t>(point)) + "." +
                 digits.substr(static_cast<std::size_t>(point));
    // Leading zeros, but the one before the point.
    const std::size_t nonZero = number.find_first_not_of('0');
    if (nonZero == std::string::npos)
        number.assign(1, '0'); // not = "0": GCC 12 takes that for an overlapping copy (-Wrestrict)
    else if (nonZero > 0)
        number.erase(0, number[nonZero] == '.' ? nonZero - 1 : nonZero);
    return text + number;
}

int unitExponent(const Unit& unit) {
    return static_cast<int>(std::lround(std::log10(unit.multiplier)));
}

// The unit of the list whose power of ten is `power`, or else the nearest.
int unitFor(Q q, int power) {
    const auto units = scaleOf(q).units;
    int best = 0;
    for (int i = 0; i < static_cast<int>(units.size()); ++i)
        if (std::abs(unitExponent(units[i]) - power) < std::abs(unitExponent(units[best]) - power))
            best = i;
    return best;
}

// How much of `text` the field reads, and whether that is all but white space.
struct FieldReading {
    std::size_t read;
    bool whole;
};

FieldReading fieldReading(std::string_view text) {
    char field[kFieldChars];
    const std::size_t fieldSize = answers::fieldText(text, field, sizeof field);
    // The number is ASCII, so it takes as many bytes of the text as characters of the field.
    const std::size_t read = numberLength({field, fieldSize});
    return {read, text.substr(read).find_first_not_of(" \t\n\v\f\r") == std::string_view::npos};
}

bool readable(Q q, std::string_view text) {
    return fieldReading(text).whole || readWritten(q, text);
}

std::string option(Q q) {
    return "--" + optionName(q);
}

std::string whatTheFieldReads(std::string_view text, const FieldReading& field) {
    if (field.read == 0)
        return "the field reads no number";
    std::string_view number = text.substr(0, field.read);
    number.remove_prefix(number.find_first_not_of(" \t\n\v\f\r"));
    std::string what = "the field reads " + std::string(number);
    if (field.read == kFieldChars)
        what += " (it holds " + std::to_string(kFieldChars) + " characters)";
    return what + " and leaves " + answers::quoted(text.substr(field.read));
}

std::string writeInstead(std::string_view better, std::string_view text) {
    return "write " + answers::excerpted(better) + ", not " + answers::excerpted(text);
}

// How to write what `text` seems to mean: a slip mended, or the forms that are read.
std::string howToWrite(Q q, std::string_view text) {
    // A decimal comma: "1,5".
    if (std::ranges::count(text, ',') == 1) {
        std::string point(text);
        point[point.find(',')] = '.';
        if (readable(q, point))
            return writeInstead(point, text);
    }
    const std::size_t last = text.find_last_not_of(' ');
    // A unit in lower case: "12v".
    if (q != Q::Resistance && last != std::string_view::npos && text[last] >= 'a' &&
        text[last] <= 'z') {
        std::string upper(text);
        upper[last] = static_cast<char>(text[last] - 'a' + 'A');
        if (readable(q, upper))
            return writeInstead(upper, text);
    }
    // A lower-case m where the resistor tools take none: "4m7", "4.7m".
    if (const std::size_t m = text.find('m'); q == Q::Resistance && m != std::string_view::npos) {
        std::string mega(text), milli(text), rkm(text);
        mega[m] = 'M';
        milli.insert(m + 1, "\u2126");
        rkm[m] = 'L';
        if (readable(q, mega) && (readable(q, milli) || readable(q, rkm)))
            return "\"m\" could mean milli or mega: write " + answers::excerpted(mega) +
                   " for megohms or " + answers::excerpted(readable(q, milli) ? milli : rkm) +
                   " for milliohms";
    }
    // A plain number longer than the field: its shortest form reads as the same double.
    std::string_view trimmed = text.substr(0, last + 1);
    trimmed.remove_prefix(std::min(trimmed.find_first_not_of(' '), trimmed.size()));
    if (!trimmed.empty() && numberLength(trimmed) == trimmed.size()) {
        std::string advice = "write at most " + std::to_string(kFieldChars) + " characters";
        char shortest[32];
        const auto end =
            std::to_chars(shortest, shortest + sizeof shortest, convertEntry(trimmed)).ptr;
        const std::string_view form(shortest, static_cast<std::size_t>(end - shortest));
        if (form.size() <= kFieldChars && form != "inf" && form != "-inf")
            advice += ", such as " + std::string(form);
        return advice;
    }
    switch (q) {
    case Q::Volts:
        return "write a voltage such as 12, 12V, 3.3 mV or 1.5kV";
    case Q::Current:
        return "write a current such as 0.02, 20mA, 1.5 A or 250 \u00B5A";
    case Q::Resistance:
        return "write a resistance with its unit or in resistor notation, such as 470R, 4.7k, "
               "4k7, 2M2 or 4.7 k\u2126";
    case Q::Power:
        return "write a power such as 0.5, 0.5W, 250 mW or 2kW";
    }
    return {};
}

} // namespace

SingleEntry singleEntry(Q q, std::string_view text, std::optional<int> unit) {
    const FieldReading field = fieldReading(text);
    if (field.whole)
        return {std::string(text), unit.value_or(scaleOf(q).defaultIndex), {}};
    const std::optional<Written> written = readWritten(q, text);
    const std::string named = option(q) + " " + answers::quoted(text);
    if (!written)
        return {{}, -1, named + ": " + whatTheFieldReads(text, field) + "; " + howToWrite(q, text)};
    if (unit)
        return {
            {}, -1, named + " carries its own unit and does not go with '" + option(q) + "-unit'"};
    const int index = unitFor(q, written->power);
    std::string entry =
        shiftedText(*written, written->power - unitExponent(scaleOf(q).units[index]));
    if (entry.size() > kFieldChars)
        return {{},
                -1,
                named + " is " + answers::excerpted(entry) + " in " +
                    std::string(scaleOf(q).units[index].utf8Label) + ", more than the field's " +
                    std::to_string(kFieldChars) + " characters; write fewer digits"};
    return {std::move(entry), index, {}};
}

int singleUnit(Q q, std::string_view label) {
    if (const int unit = unitFromLabel(q, label, false); unit >= 0 || q != Q::Resistance)
        return unit;
    // The plain spellings: ohm and Ω, with k or K for kilo and M for mega.
    int power = 0;
    if (label.starts_with('k') || label.starts_with('K') || label.starts_with('M')) {
        power = label.front() == 'M' ? 6 : 3;
        label.remove_prefix(1);
    }
    const written::Unit* ohms = written::unitAt(written::kResistance, label);
    if (label.empty() || !ohms || ohms->text.size() != label.size())
        return -1;
    return unitFor(q, power);
}

std::string singleUnitLabels(Q q) {
    if (q != Q::Resistance)
        return acceptedLabels(q);
    return acceptedLabels(q) +
           " (ohm or \u2126 may stand for x10E0, kohm or k\u2126 for x10E3(K), Mohm or M\u2126 "
           "for x10E6(M))";
}

} // namespace zel::cli
