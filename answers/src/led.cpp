// SPDX-License-Identifier: MIT
#include "zel/answers/led.h"

#include <string>

#include "guarded.h"
#include "zel/answers/escape.h"
#include "zel/answers/standard.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/led.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {
namespace {

// Picks the series resistor for one or more LEDs from a supply voltage, a forward voltage and a
// current, given as text in that order. The readings are checked first, then the number of LEDs,
// then whether they leave any voltage for the resistor. ledResistor then searches either a whole
// standard series or a list of chosen parts. A failure at any of these steps fills the refusal and
// returns before the result fields are set.
LedChoice choose(std::span<const std::string_view, 3> values, int count,
                 const PartsChoice& choice) {
    LedChoice led;
    // Works on led by reference but returns a copy, so a caller can refuse and return in one
    // statement.
    const auto refused = [&led](Input input, std::string message) {
        led.refusal = {input, RefusalKind::Usage, std::move(message)};
        return led;
    };
    const VoltageReading supply = parseVoltage(values[0]);
    if (!supply.ok()) {
        led.refusal = refusalOf(Input::Supply, values[0], supply.refusal);
        return led;
    }
    const VoltageReading forward = parseVoltage(values[1]);
    if (!forward.ok()) {
        led.refusal = refusalOf(Input::Forward, values[1], forward.refusal);
        return led;
    }
    const CurrentReading current = parseCurrent(values[2]);
    if (!current.ok()) {
        led.refusal = refusalOf(Input::Current, values[2], current.refusal);
        return led;
    }
    // Must precede the cast to unsigned below, which would turn a negative count into a huge one.
    if (count < 1 || count > kMaxLedCount)
        return refused(Input::LedCount,
                       "the LEDs in series number 1 to " + std::to_string(kMaxLedCount));
    const LedQuery query{supply.volts, forward.volts, current.amps, count};
    const Fraction supplyVolts = Fraction::of(supply.volts);
    const Fraction leds = Fraction::of(forward.volts) *
                          Fraction{Natural(static_cast<std::uint64_t>(count)), Natural(1), 0};
    // Fractions make the comparison exact: three LEDs of 3 V on a 9 V supply are refused as
    // needing "the whole of" it, and on 8 V as needing "more than" it.
    if (!(leds < supplyVolts)) {
        const std::string need = (count == 1 ? std::string("the LED needs ")
                                             : "the " + std::to_string(count) + " LEDs need ") +
                                 roundSignificant(leds, 6).text() + " V, ";
        return refused(Input::Supply, need + (leds == supplyVolts ? "the whole of" : "more than") +
                                          " the " + supply.volts.text() +
                                          " V supply: nothing is left for the resistor");
    }

    LedAnswer answer;
    // With no stock, range or exclusion the series is searched by its decade, without a list of
    // parts to build or run out of.
    if (!choice.stock && !choice.range && !choice.exclude) {
        const res::Series& series = seriesOrE96(choice.series);
        answer = ledResistor(StandardSeries(decadeOf(series)), query);
    } else {
        // Values left out of a whole series: the series from 1 mΩ to 1 TΩ, less them.
        const PartsOrRefusal chosen = choosePartsFor(
            choice, choice.exclude && !choice.stock ? "1L..1T" : std::string_view{}, kMaxParts);
        if (!chosen.ok()) {
            led.refusal = chosen.refusal;
            return led;
        }
        answer = ledResistor(chosen.parts, query);
        // A list can end below the resistance needed, so the result may be empty here. Naming
        // back() as the largest relies on the parts being in ascending order.
        if (!answer.ohms)
            return refused(Input::Parts, "no part is large enough: the LEDs need " +
                                             roundSignificant(answer.needed, 6).text() +
                                             " ohms or more, and the largest is " +
                                             chosen.parts.back().text());
    }
    // The list branch has checked for an empty result; for a whole series this relies on the
    // search finding a value.
    led.ohms = *answer.ohms;
    led.current = answer.current;
    // The current asked for is kept beside the one the chosen resistor gives, so the two can be
    // compared.
    led.wanted = Fraction::of(current.amps);
    led.power = answer.power;
    return led;
}

} // namespace

LedChoice ledChoice(std::span<const std::string_view, 3> values, int count,
                    const PartsChoice& choice) {
    return guarded<LedChoice>([&] { return choose(values, count, choice); });
}

} // namespace zel::answers
