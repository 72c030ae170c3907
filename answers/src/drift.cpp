// SPDX-License-Identifier: MIT
#include "drift.h"

#include "zel/answers/escape.h"
#include "zel/resistors/reading.h"

namespace zel::answers {

namespace {

// |T − 25| for a temperature of magnitude `value`, negative or not.
Fraction fromTwentyFive(const AmountReading& t) {
    // The reading keeps sign and magnitude apart, so a negative temperature adds: -40 gives 40 +
    // 25 = 65, while 85 gives 60 and 10 gives 15.
    const Fraction room = Fraction::of(Decimal("25", 0)), value = Fraction::of(t.value);
    return t.negative ? value + room : distance(value, room);
}

} // namespace

// The most a part may drift either way over the temperatures: PPM × 10^-6 × max |T − 25|.
std::optional<Fraction> readDrift(std::optional<std::string_view> tempcoText,
                                  std::optional<std::string_view> temperature, Refusal& refusal) {
    if (refusal || (!tempcoText && !temperature))
        return std::nullopt;
    // The refusal is filed under the option that is missing, not the one that was given.
    if (!temperature || !tempcoText) {
        refusal = tempcoText ? Refusal{Input::Temperature, RefusalKind::Usage,
                                       "'--tempco' needs the range of temperatures, --temperature "
                                       "LOW..HIGH in \u00b0C"}
                             : Refusal{Input::Tempco, RefusalKind::Usage,
                                       "'--temperature' needs the parts' temperature coefficient, "
                                       "--tempco PPM"};
        return std::nullopt;
    }
    const AmountReading tempco = parseTempco(*tempcoText);
    if (!tempco.ok()) {
        refusal = refusalOf(Input::Tempco, *tempcoText, tempco.refusal);
        return std::nullopt;
    }
    const std::string_view range = *temperature;
    // Searching from the second character keeps the low end from being empty: "..85" finds no
    // separator and gets the message below. "-40..85" splits at 3 into "-40" and "85".
    const std::size_t dots = range.find("..", 1);
    if (dots == std::string_view::npos) {
        refusal = {Input::Temperature, RefusalKind::Usage,
                   "write the range of temperatures as LOW..HIGH in \u00b0C, such as -40..85, "
                   "not " +
                       quoted(range)};
        return std::nullopt;
    }
    AmountReading ends[2];
    const std::string_view texts[2] = {range.substr(0, dots), range.substr(dots + 2)};
    for (int i = 0; i < 2; ++i) {
        ends[i] = parseTemperature(texts[i]);
        if (!ends[i].ok()) {
            refusal = refusalOf(Input::Temperature, texts[i], ends[i].refusal);
            return std::nullopt;
        }
    }
    // Orders signed temperatures: a negative one is below a positive one, and of two negatives the
    // larger magnitude is lower, so -40 is below -10.
    const auto below = [](const AmountReading& a, const AmountReading& b) {
        if (a.negative != b.negative)
            return a.negative;
        return a.negative ? b.value < a.value : a.value < b.value;
    };
    // Only a strictly lower second end is refused; a range of equal ends passes.
    if (below(ends[1], ends[0])) {
        refusal = {Input::Temperature, RefusalKind::Usage,
                   "the range " + quoted(range) + " is written backwards: LOW..HIGH"};
        return std::nullopt;
    }
    // The distance from 25 is greatest at one of the ends, so the temperatures between need no
    // look. For 100 ppm over -40..85 the ends give 65 and 60, and the drift is 100 × 65 × 10^-6 =
    // 0.0065.
    const Fraction a = fromTwentyFive(ends[0]), b = fromTwentyFive(ends[1]);
    const Fraction drift =
        Fraction::of(tempco.value) * (a < b ? b : a) * Fraction::of(Decimal("1", -6));
    // A zero drift returns none with no refusal set, just as when neither option is given.
    if (drift.isZero())
        return std::nullopt;
    // At a drift of 1 the low side of a part would reach zero, so exactly 1 is refused as well.
    if (!(drift < Fraction::of(Decimal("1", 0)))) {
        refusal = {Input::Tempco, RefusalKind::Usage,
                   "a drift of " + quoted(*tempcoText) + " over " + quoted(range) +
                       " reaches all of a part's value"};
        return std::nullopt;
    }
    return drift;
}

} // namespace zel::answers
