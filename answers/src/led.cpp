// SPDX-License-Identifier: MIT
#include <string>

#include "zel/answers/escape.h"
#include "zel/answers/real_parts.h"
#include "zel/answers/standard.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/led.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {

namespace {

Refusal ledRefusal(std::span<const std::string_view, 3> values, int count,
                   const PartsChoice& choice, std::string& lines) {
    const VoltageReading supply = parseVoltage(values[0]);
    if (!supply.ok())
        return {safeRefusal(values[0], supply.refusal)};
    const VoltageReading forward = parseVoltage(values[1]);
    if (!forward.ok())
        return {safeRefusal(values[1], forward.refusal)};
    const CurrentReading current = parseCurrent(values[2]);
    if (!current.ok())
        return {safeRefusal(values[2], current.refusal)};
    if (count < 1 || count > kMaxLedCount)
        return {"the LEDs in series number 1 to " + std::to_string(kMaxLedCount)};
    const LedQuery query{supply.volts, forward.volts, current.amps, count};
    const Fraction supplyVolts = Fraction::of(supply.volts);
    const Fraction leds = Fraction::of(forward.volts) *
                          Fraction{Natural(static_cast<std::uint64_t>(count)), Natural(1), 0};
    if (!(leds < supplyVolts)) {
        const std::string need = (count == 1 ? std::string("the LED needs ")
                                             : "the " + std::to_string(count) + " LEDs need ") +
                                 roundSignificant(leds, 6).text() + " V, ";
        return {need + (leds == supplyVolts ? "the whole of" : "more than") + " the " +
                supply.volts.text() + " V supply: nothing is left for the resistor"};
    }

    LedAnswer answer;
    if (!choice.stock && !choice.range) {
        const res::Series& series = seriesOrE96(choice.series);
        answer = ledResistor(StandardSeries(decadeOf(series)), query);
    } else {
        const PartsOrRefusal chosen = choosePartsFor(choice, {}, kMaxParts);
        if (!chosen.ok())
            return chosen.refusal;
        answer = ledResistor(chosen.parts, query);
        if (!answer.ohms)
            return {"no part is large enough: the LEDs need " +
                    roundSignificant(answer.needed, 6).text() +
                    " ohms or more, and the largest is " + chosen.parts.back().text()};
    }
    const Fraction wanted = Fraction::of(current.amps);
    lines = ("Resistor\t" + answer.ohms->text() + "\t" + shortText(*answer.ohms) + "\nCurrent\t" +
             roundSignificant(answer.current, 6).text() + "\t" +
             deviation(answer.current, wanted, 4) + "\nPower\t" + powerText(answer.power) + "\n");
    return {};
}

} // namespace

LedLines ledLines(std::span<const std::string_view, 3> values, int count,
                  const PartsChoice& choice) {
    LedLines led;
    led.refusal = ledRefusal(values, count, choice, led.lines);
    if (led.refusal)
        led.lines.clear();
    return led;
}

} // namespace zel::answers
