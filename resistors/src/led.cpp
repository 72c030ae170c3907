// SPDX-License-Identifier: MIT
#include "zel/resistors/led.h"

#include <algorithm>
#include <stdexcept>

#include "quote.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/real_parts.h"

namespace zel {

namespace {

// The voltage across the resistor.
Fraction dropOf(const LedQuery& q) {
    const Fraction leds = Fraction::of(q.forward) *
                          Fraction{Natural(static_cast<std::uint64_t>(q.count)), Natural(1), 0};
    const Fraction supply = Fraction::of(q.supply);
    if (q.count < 1 || q.current.isZero() || !(leds < supply))
        throw std::invalid_argument("the LEDs need less than the supply");
    return difference(supply, leds);
}

} // namespace

Fraction ledNeeded(const LedQuery& query) {
    return dropOf(query) / Fraction::of(query.current);
}

LedAnswer ledAnswer(const Decimal& ohms, const LedQuery& query) {
    const Fraction r = Fraction::of(ohms);
    const Fraction current = dropOf(query) / r;
    return {ledNeeded(query), ohms, current, current * current * r};
}

LedAnswer ledResistor(const StandardSeries& series, const LedQuery& query) {
    const Fraction needed = ledNeeded(query);
    // The neighbours of the resistance to 15 figures: no standard value, of at most 9, lies
    // between it and that rounding, but the rounding may lie below it.
    const Neighbours around = series.neighbours(roundSignificant(needed, 15));
    for (const SeriesValue& v : {around.below, around.above})
        if (!(Fraction::of(v.decimal()) < needed))
            return ledAnswer(v.decimal(), query);
    // The rounding was a standard value just below the resistance: the next one up, found from
    // a value ten places below its last figure past it (1.0000000001 past 1, not 1.1): no standard
    // value, of at most nine figures, lies between.
    const Decimal above = around.above.decimal();
    const Decimal past(above.digits() + "0000000001", above.exponent() - 10);
    return ledAnswer(series.neighbours(past).above.decimal(), query);
}

LedAnswer ledResistor(std::span<const Decimal> parts, const LedQuery& query) {
    const Fraction needed = ledNeeded(query);
    const auto at = std::partition_point(parts.begin(), parts.end(), [&](const Decimal& part) {
        return Fraction::of(part) < needed;
    });
    if (at == parts.end())
        return {needed, std::nullopt, {}, {}};
    return ledAnswer(*at, query);
}

} // namespace zel
