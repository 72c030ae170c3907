// SPDX-License-Identifier: MIT
#include "zel/resistors/reading.h"

#include <charconv>
#include <limits>
#include <utility>

#include "quote.h"
#include "zel/resistors/written.h"

namespace zel {
namespace {

using namespace std::string_view_literals;

using detail::quoted;

// Wraps a reason in the sentence that all refusals of parseResistance share.
std::string refusal(std::string_view text, std::string_view why) {
    return quoted(text) + " is not a resistance: " + std::string(why);
}

constexpr auto kNotationHelp =
    "write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by \u2126 "
    "or ohm"sv;
constexpr auto kLowerCaseMHelp =
    "\"m\" could mean milli or mega; write L for milliohms or M for megohms"sv;
constexpr auto kNotPositiveHelp = "a resistance must be greater than zero"sv;
// The figures are rounded for the reader; inDoubleRange compares against the exact limits.
constexpr auto kRangeHelp =
    "it is outside the range this program works in, about 4.9e-324 to 1.79e308 ohms"sv;

// A double's extreme positive values, exactly, from their fixed-point texts.
Decimal fromFixed(std::string_view fixed) {
    const auto point = fixed.find('.');
    // With zero decimals to_chars writes no point, so the whole text is the digits of an integer.
    if (point == std::string_view::npos)
        return Decimal(fixed, 0);
    return fromParts(fixed.substr(0, point), fixed.substr(point + 1), 0);
}

Decimal exactly(double value, int decimals) {
    // Room for both calls below: the smallest value takes "0." and 1074 decimals, 1076 characters,
    // and the largest 309 digits.
    char buffer[1200];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return fromFixed({buffer, result.ptr});
}

} // namespace

// Compares as decimals, without rounding the value to a double first. Both limits belong to the
// range. Callers deal with zero themselves, since it is below the smallest positive double.
bool inDoubleRange(const Decimal& value) {
    // Well inside, as nearly every value is, the magnitude says so.
    if (value.magnitude() > -300 && value.magnitude() < 300)
        return true;
    // Built once, when the first value near a limit arrives. The smallest double is 2^-1074, which
    // has exactly 1074 decimals, so nothing is rounded away; the largest is an integer and needs
    // none.
    static const Decimal smallest = exactly(std::numeric_limits<double>::denorm_min(), 1074);
    static const Decimal largest = exactly(std::numeric_limits<double>::max(), 0);
    return value >= smallest && value <= largest;
}

// Turns a written resistance into ohms, or returns a refusal that quotes the text. The form of the
// reading is checked before its magnitude is used, then the sign and zero, then the range.
ResistanceReading parseResistance(std::string_view text) {
    const written::Reading r = written::read(text, written::kToolResistance, written::kToolStyle);
    if (r.form == written::Reading::Form::Malformed)
        return {{}, refusal(text, kNotationHelp)};
    // Kept apart from a malformed text so that the user learns which letter to write instead.
    if (r.form == written::Reading::Form::RefusedPrefix)
        return {{}, refusal(text, kLowerCaseMHelp)};
    Decimal ohms = r.magnitude();
    // Zero must be caught before the range check, which would refuse it with a message about
    // limits. The sign is held beside the magnitude, so it needs its own test.
    if (r.negative || ohms.isZero())
        return {{}, refusal(text, kNotPositiveHelp)};
    if (!inDoubleRange(ohms))
        return {{}, refusal(text, kRangeHelp)};
    return {std::move(ohms), {}};
}

// Takes the steps of parseResistance with the voltage grammar, but gives one message for every
// text that cannot be read.
VoltageReading parseVoltage(std::string_view text) {
    const auto refuse = [text](std::string_view why) {
        return VoltageReading{{}, quoted(text) + " is not a voltage: " + std::string(why)};
    };
    const written::Reading r = written::read(text, written::kToolVoltage, written::kToolStyle);
    if (!r.ok())
        return refuse("write a number of volts such as 3.3, 0.8 or 1.2e-1, optionally followed "
                      "by V");
    Decimal volts = r.magnitude();
    if (r.negative || volts.isZero())
        return refuse("a voltage must be greater than zero");
    if (!inDoubleRange(volts))
        return refuse("it is outside the range this program works in, about 4.9e-324 to "
                      "1.79e308 volts");
    return {std::move(volts), {}};
}

// Requires a current above zero; parseSmallCurrent is the variant that can let zero through.
CurrentReading parseCurrent(std::string_view text) {
    const auto refuse = [text](std::string_view why) {
        return CurrentReading{{}, quoted(text) + " is not a current: " + std::string(why)};
    };
    const written::Reading r = written::read(text, written::kToolCurrent, written::kToolStyle);
    if (!r.ok())
        return refuse("write a number of amperes such as 0.02, 20mA or 350 mA");
    Decimal amps = r.magnitude();
    if (r.negative || amps.isZero())
        return refuse("a current must be greater than zero");
    if (!inDoubleRange(amps))
        return refuse("it is outside the range this program works in, about 4.9e-324 to "
                      "1.79e308 amperes");
    return {std::move(amps), {}};
}

// Reads a current with its own grammar; `zero` says whether a current of zero is accepted. A
// negative value and a forbidden zero get different refusals.
CurrentReading parseSmallCurrent(std::string_view text, bool zero) {
    const auto refuse = [text](std::string_view why) {
        return CurrentReading{{}, quoted(text) + " is not a current: " + std::string(why)};
    };
    const written::Reading r = written::read(text, written::kToolSmallCurrent, written::kToolStyle);
    if (!r.ok())
        return refuse("write a number of amperes such as 0.001, 1m, 50u or 10 mA");
    Decimal amps = r.magnitude();
    // A zero written with a minus sign is not negative here; it goes on to the test for zero.
    if (r.negative && !amps.isZero())
        return refuse("a current cannot be negative");
    if (amps.isZero() && !zero)
        return refuse("a current must be greater than zero");
    // An accepted zero has to skip the range check, because it is less than the smallest positive
    // double.
    if (!amps.isZero() && !inDoubleRange(amps))
        return refuse("it is outside the range this program works in, about 4.9e-324 to "
                      "1.79e308 amperes");
    return {std::move(amps), {}};
}

namespace {

// A number of `q` below 10^`most` and with at most 18 decimals.
AmountReading readAmount(std::string_view text, const written::Quantity& q, std::string_view how,
                         std::int64_t most) {
    const auto refuse = [&](std::string_view why) {
        return AmountReading{
            {}, false, quoted(text) + " is not a " + std::string(q.name) + ": " + std::string(why)};
    };
    const written::Reading r = written::read(text, q, written::kToolStyle);
    if (!r.ok())
        return refuse(how);
    Decimal value = r.magnitude();
    // The magnitude is the power of ten of the leading digit, so with `most` at 6, 999999 has
    // magnitude 5 and passes while 1000000 has 6 and is refused. An exponent of -18 is the last
    // one allowed. Zero passes whatever its exponent.
    if (!value.isZero() && (value.magnitude() >= most || value.exponent() < -18))
        return refuse("write at most 18 decimals and less than 10^" + std::to_string(most));
    // The value goes out without its sign, which travels in the flag, and callers must look at
    // both. The magnitude is asked for again because `value` has already been moved from. A minus
    // sign before zero is dropped.
    return {std::move(value), r.negative && !r.magnitude().isZero(), {}};
}

} // namespace

// Leaves the number to readAmount, with a limit of 10^6, and adds the rule on the sign. Zero is
// accepted, also when written as -0.
AmountReading parseTempco(std::string_view text) {
    AmountReading r = readAmount(text, written::kToolTempco,
                                 "write a number of ppm/K such as 100, 50ppm or 25 ppm/K", 6);
    if (r.ok() && r.negative)
        return {{},
                false,
                quoted(text) + " is not a temperature coefficient: write how far "
                               "a part may drift either way, zero or more"};
    return r;
}

AmountReading parseTemperature(std::string_view text) {
    AmountReading r =
        readAmount(text, written::kToolTemperature,
                   "write a number of degrees Celsius such as -40, 85 or 125 \u00B0C", 6);
    // The value is unsigned, so a negative temperature is too cold when its size exceeds 27315 x
    // 10^-2 = 273.15. The comparison is strict: -273.15 passes and -273.16 is refused.
    if (r.ok() && r.negative && Decimal("27315", -2) < r.value)
        return {{},
                false,
                quoted(text) + " is not a temperature: it is below absolute zero, "
                               "-273.15 \u00B0C"};
    return r;
}

// Allows values below 10^12. Zero gets through readAmount and is refused here, together with
// negative numbers.
AmountReading parseGain(std::string_view text) {
    AmountReading r =
        readAmount(text, written::kToolGain, "write a number such as 47, 2.5 or 10x", 12);
    if (r.ok() && (r.negative || r.value.isZero()))
        return {{}, false, quoted(text) + " is not a gain: it must be greater than zero"};
    return r;
}

namespace {

// Shared by parseTolerance and parsePercent, which differ only in `belowHundred`. The result stays
// in percent: 5% gives 5, not 0.05.
PercentReading readPercent(std::string_view text, bool belowHundred) {
    const auto refuse = [text](std::string_view why) {
        return PercentReading{{}, quoted(text) + " is not a percentage: " + std::string(why)};
    };
    const written::Reading r = written::read(text, written::kToolPercent, written::kToolStyle);
    if (!r.ok())
        return refuse("write a number of percent such as 1, 0.5 or 5%");
    Decimal percent = r.magnitude();
    if (r.negative || percent.isZero())
        return refuse("it must be greater than zero");
    // Decimal("1", 2) is 1 x 10^2 = 100, so 99.9 passes and 100 does not.
    if (belowHundred && !(percent < Decimal("1", 2)))
        return refuse("a tolerance must be less than 100%");
    // A magnitude of 9 still means less than 10^10. For a tolerance only the limit on decimals can
    // refuse here, as values from 100 up are already gone.
    if (percent.magnitude() > 9 || percent.exponent() < -18)
        return refuse("write at most 18 decimals and less than 10^10");
    return {std::move(percent), {}};
}

} // namespace

PercentReading parseTolerance(std::string_view text) {
    return readPercent(text, true);
}

// Has no ceiling at 100, so 250% is read as 250.
PercentReading parsePercent(std::string_view text) {
    return readPercent(text, false);
}

} // namespace zel
