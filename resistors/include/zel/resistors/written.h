// SPDX-License-Identifier: MIT
// How a quantity is written: one grammar for every number a user types into the resistor tools
// and single mode's values, and one row per quantity for its prefixes and units.
//   [sign] digits [point digits] [e [sign] digits] [' '] [prefix [digits]] [' '] [unit]
// The digits before the point may be missing (".47"), those after it not ("4." is refused). One
// space may stand before the prefix and one before the unit, none elsewhere. In a row that takes
// a letter for the point, a prefix after plain digits, or in place of the number, may take the
// digits after it ("4k7", "R47"). The caller judges what a reading means (a sign, zero, a bare
// number, the range) and words the refusals.
// The calculator's own field reads its text by its own rule (engine/), never through here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "zel/resistors/decimal.h"

namespace zel::written {

struct Prefix {
    enum class Use {
        Always,     // wherever a prefix may stand
        BeforeUnit, // only with the unit after it, one space allowed between ("4.7 mΩ")
        Refused,    // never: it could mean two things; the reading stops at it
    };
    std::string_view text;
    int power = 0; // of ten
    Use use = Use::Always;
};

struct Unit {
    std::string_view text;
    int power = 0;        // of ten, for a unit that carries its prefix ("mA")
    bool anyCase = false; // ASCII letters in any case ("ohm", "OHMS")
};

// One quantity as one reader takes it. Where one spelling begins another, the longer comes first.
struct Quantity {
    std::string_view name;
    std::span<const Prefix> prefixes;
    std::span<const Unit> units;
    bool letterForPoint = false; // "4k7"
};

// Which characters stand for the decimal point and which signs may lead.
struct Style {
    std::string_view points = ".";
    std::string_view signs = "-";
};

// The SI prefixes, kilo also as the calculator's lists write it ("KV"), micro as µ (the micro
// sign), μ (the Greek letter) or u.
inline constexpr Prefix kSiPrefixes[] = {{"p", -12},     {"n", -9}, {"\u00B5", -6}, {"u", -6},
                                         {"\u03BC", -6}, {"m", -3}, {"k", 3},       {"K", 3},
                                         {"M", 6},       {"G", 9},  {"T", 12}};

// A resistance's letters, as IEC 60062 writes them, and what a lower-case m is.
constexpr std::array<Prefix, 9> resistorLetters(Prefix lowerCaseM) {
    return {{{"L", -3},
             {"R", 0},
             {"r", 0},
             {"K", 3},
             {"k", 3},
             {"M", 6},
             {"G", 9},
             {"T", 12},
             lowerCaseM}};
}
// Milli or mega? Refused.
inline constexpr auto kResistorLetters = resistorLetters({"m", 0, Prefix::Use::Refused});
// Milli where nothing else can be meant: right before the unit.
inline constexpr auto kResistorLettersWithMilli =
    resistorLetters({"m", -3, Prefix::Use::BeforeUnit});

inline constexpr Unit kOhms[] = {{"\u2126"}, {"\u03A9"}, {"ohms", 0, true}, {"ohm", 0, true}};
inline constexpr Unit kVolts[] = {{"V"}};
inline constexpr Unit kAmperes[] = {{"A"}};
inline constexpr Unit kPrefixedAmperes[] = {{"A"}, {"mA", -3}, {"\u00B5A", -6}, {"uA", -6}};
inline constexpr Unit kWatts[] = {{"W"}};
inline constexpr Unit kPercentSign[] = {{"%"}};
inline constexpr Unit kPartsPerMillionPerKelvin[] = {
    {"ppm/K"}, {"ppm/\u00B0C"}, {"ppm/\u2103"}, {"ppm"}};
inline constexpr Unit kDegreesCelsius[] = {{"\u00B0C"}, {"\u2103"}, {"C"}};
inline constexpr Unit kTimes[] = {{"\u00D7"}, {"x"}, {"V/V"}};

// The quantities. A new one is a row.
// The resistor tools: a decimal comma as well as a point; a minus sign only, for its refusal.
inline constexpr Style kToolStyle{".,", "-"};
inline constexpr Quantity kToolResistance{"resistance", kResistorLetters, kOhms, true};
inline constexpr Quantity kToolVoltage{"voltage", {}, kVolts};
inline constexpr Quantity kToolCurrent{"current", {}, kPrefixedAmperes};
inline constexpr Quantity kToolPercent{"percentage", {}, kPercentSign};
// The small currents of a window or an adjust pin: any SI prefix ("10u", "50 µA", "1m").
inline constexpr Quantity kToolSmallCurrent{"current", kSiPrefixes, kAmperes};
inline constexpr Quantity kToolTempco{"temperature coefficient", {}, kPartsPerMillionPerKelvin};
inline constexpr Quantity kToolTemperature{"temperature", {}, kDegreesCelsius};
inline constexpr Quantity kToolGain{"gain", {}, kTimes};
// Single mode's values, as the calculator's lists name their units: a point only, either sign.
inline constexpr Style kSingleModeStyle{".", "+-"};
inline constexpr Quantity kResistance{"resistance", kResistorLettersWithMilli, kOhms, true};
inline constexpr Quantity kVoltage{"voltage", kSiPrefixes, kVolts};
inline constexpr Quantity kCurrent{"current", kSiPrefixes, kAmperes};
inline constexpr Quantity kPower{"power", kSiPrefixes, kWatts};

// Beyond this an exponent only says "out of range"; it keeps the sums of exponents from
// overflowing.
inline constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

struct Reading {
    enum class Form {
        Malformed,     // not the grammar, or more after it
        RefusedPrefix, // a prefix of Use::Refused where a prefix may stand (`prefix`)
        Read,
    };
    Form form = Form::Malformed;
    bool negative = false;
    std::string_view whole, fraction;     // the digits before and after the point or the letter
    std::optional<std::int64_t> exponent; // as written, held to ±kExponentCap
    int power = 0;                        // of the prefix and the unit together
    const Prefix* prefix = nullptr;       // the prefix written, from the quantity's row
    const Unit* unit = nullptr;           // the unit written
    bool ok() const { return form == Form::Read; }
    // The value without its sign, exactly.
    Decimal magnitude() const;
};

// The reading of all of `text` (no spaces around it) as quantity `q` writes it.
Reading read(std::string_view text, const Quantity& q, const Style& style);

// The prefix of `q` at the start of `text`, if any (one of Use::BeforeUnit only with its unit
// after it); the unit of `q` at the start of `text`, if any.
const Prefix* prefixAt(const Quantity& q, std::string_view text);
const Unit* unitAt(const Quantity& q, std::string_view text);

} // namespace zel::written
