// SPDX-License-Identifier: MIT
#include "zel/resistors/real_parts.h"

#include <array>
#include <stdexcept>

namespace zel {

namespace {

// Turns percentages into exact fractions and measures values with them: the limits a tolerance
// puts around a value, and the rating a dissipation calls for.
Fraction percentOf(const Decimal& percent) {
    Fraction f = Fraction::of(percent);
    // A percentage is a hundredth, so only the power of ten moves: 5 % is 5 with the exponent -2.
    f.exponent -= 2;
    return f;
}

} // namespace

std::optional<Decimal> seriesTolerance(int tolerancePermille) {
    if (tolerancePermille <= 0)
        return std::nullopt;
    // Ten permille make one percent: 200 becomes 200 with the exponent -1, which is 20 %.
    return Decimal::fromInteger(static_cast<std::uint64_t>(tolerancePermille), -1);
}

Fraction difference(const Fraction& a, const Fraction& b) {
    if (a < b)
        throw std::invalid_argument("a fraction minus a larger one");
    return distance(a, b);
}

Bounds boundsOf(const Fraction& value, const Decimal& percent) {
    const Fraction one = Fraction::of(Decimal("1", 0));
    const Fraction part = percentOf(percent);
    // A percentage above 100 throws here, from difference.
    return {value * difference(one, part), value * (one + part)};
}

std::optional<std::string_view> powerRating(const Fraction& watts) {
    // Each rating as a fraction of a watt, and its text.
    static constexpr struct {
        std::uint64_t numerator, denominator;
        std::string_view text;
    } kRatings[] = {{1, 16, "1/16 W"}, {1, 10, "1/10 W"}, {1, 8, "1/8 W"},
                    {1, 4, "1/4 W"},   {1, 2, "1/2 W"},   {1, 1, "1 W"},
                    {2, 1, "2 W"},     {3, 1, "3 W"},     {5, 1, "5 W"}};
    // A rating must cover twice the dissipation: 0.3 W asks for 0.6 W and gets "1 W", while
    // exactly 0.25 W still gets "1/2 W".
    const Fraction twice = watts * Fraction{Natural(2), Natural(1), 0};
    for (const auto& r : kRatings)
        if (!(Fraction{Natural(r.numerator), Natural(r.denominator), 0} < twice))
            return r.text;
    return std::nullopt;
}

} // namespace zel
