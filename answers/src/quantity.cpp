// SPDX-License-Identifier: MIT
#include "zel/answers/quantity.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "zel/resistors/real_parts.h"

namespace zel::answers {
namespace {

// Writes quantities for people to read. A Decimal is scaled in steps of 10^3 to fit a prefix and
// gets its unit's symbol; a Fraction is first rounded to six significant digits and then takes the
// same path. Powers can also be worded as a part's rating, with a phrase for those that no listed
// rating covers.
std::string_view symbol(Unit unit) {
    switch (unit) {
    case Unit::Ohm:
        return "\u2126";
    case Unit::Volt:
        return "V";
    case Unit::Ampere:
        return "A";
    case Unit::Watt:
        return "W";
    }
    return {};
}

// 10^-12 … 10^9, a step of 10^3 each.
constexpr std::array<std::string_view, 8> kPrefixes = {"p", "n", "\u00B5", "m", "", "k", "M", "G"};
constexpr int kNoPrefix = 4;

} // namespace

std::string readableText(const Decimal& value, Unit unit) {
    int step = 0;
    if (!value.isZero()) {
        const std::int64_t magnitude = value.magnitude();
        // Division in C++ rounds toward zero, so 2 is subtracted first to round negative
        // magnitudes down. For 0.47 V the magnitude is -1 and (-1 - 2) / 3 gives -1: 470 mV.
        step = static_cast<int>((magnitude >= 0 ? magnitude : magnitude - 2) / 3);
        // Keeps the index within kPrefixes; values beyond p or G stay at that prefix with more
        // digits.
        step = std::clamp(step, -kNoPrefix, static_cast<int>(kPrefixes.size()) - 1 - kNoPrefix);
    }
    std::string text = value.timesPowerOfTen(-3 * step).text();
    text += ' ';
    text += kPrefixes[static_cast<std::size_t>(step + kNoPrefix)];
    text += symbol(unit);
    return text;
}

std::string readableText(const Fraction& value, Unit unit) {
    return readableText(roundSignificant(value, 6), unit);
}

std::string ratingText(const Fraction& watts) {
    if (const std::optional<std::string_view> rating = powerRating(watts))
        return std::string(*rating);
    // Six figures of a little more than 2.5 W read 2.5: the rating says what holds.
    const bool readsOver =
        Fraction{Natural(5), Natural(2), 0} < Fraction::of(roundSignificant(watts, 6));
    return std::string(readsOver ? "over" : "more than") + " 2.5 W: a power resistor";
}

} // namespace zel::answers
