// SPDX-License-Identifier: MIT
#include "zel/resistors/nearest.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace zel {
namespace {

// `value`'s digits times 10^(its exponent − unit), when that fits in 64 bits.
std::optional<std::uint64_t> inUnits(const SeriesValue& value, std::int64_t unit) {
    std::uint64_t whole = value.scaled;
    for (std::int64_t i = unit; i < value.exponent; ++i) {
        if (whole > UINT64_MAX / 10)
            return std::nullopt;
        whole *= 10;
    }
    return whole;
}

// Whether `value` is nearer to `below` than to `above`, exactly. In integers when all three
// are whole numbers of one unit that fit in 64 bits, the common case.
bool belowNearer(const Decimal& value, const SeriesValue& below, const SeriesValue& above) {
    const std::int64_t unit = std::min({value.exponent(), below.exponent, above.exponent});
    const auto v = value.wholeUnits(unit), b = inUnits(below, unit), a = inUnits(above, unit);
    if (v && b && a)
        return *v - *b < *a - *v; // below <= value <= above
    return distance(value, below.decimal()) < distance(above.decimal(), value);
}

} // namespace

StandardSeries::StandardSeries(const SeriesDecade& series)
    : figures_(series.figures), tolerancePermille_(series.tolerancePermille) {
    if (series.values.empty())
        throw std::invalid_argument("a series without values");
    if (figures_ < 1 || figures_ > 9)
        throw std::invalid_argument("a series of " + std::to_string(figures_) + " figures");
    static const Decimal one("1", 0), ten("1", 1);
    for (const std::string_view text : series.values) {
        const std::optional<Decimal> value = parsePlainDecimal(text);
        if (!value || *value < one || *value >= ten ||
            value->digits().size() > static_cast<std::size_t>(figures_))
            throw std::invalid_argument("not a series value: " + std::string(text));
        std::uint32_t scaled = 0;
        for (const char d : value->digits())
            scaled = scaled * 10 + static_cast<std::uint32_t>(d - '0');
        for (std::size_t i = value->digits().size(); i < static_cast<std::size_t>(figures_); ++i)
            scaled *= 10;
        scaled_.push_back(scaled);
    }
    std::ranges::sort(scaled_);
    scaled_.erase(std::unique(scaled_.begin(), scaled_.end()), scaled_.end());
}

// The series value at `index` in the decade whose values run from 10^decade.
SeriesValue StandardSeries::valueAt(std::size_t index, std::int64_t decade) const {
    return {scaled_[index], decade - (figures_ - 1)};
}

Neighbours StandardSeries::neighbours(const Decimal& ohms) const {
    if (ohms.isZero())
        throw std::invalid_argument("a standard value is looked for a resistance of zero");
    // The resistance's leading `figures` digits, in the scale of the series values: a value
    // at or below them is at or below the resistance, and one above them is above it. When
    // digits are cut off, the resistance lies strictly between the leading digits and the next.
    const std::string& digits = ohms.digits();
    const auto figures = static_cast<std::size_t>(figures_);
    std::uint32_t leading = 0;
    for (std::size_t i = 0; i < figures; ++i)
        leading =
            leading * 10 + static_cast<std::uint32_t>(i < digits.size() ? digits[i] - '0' : 0);
    const bool cut = digits.size() > figures;
    const std::int64_t decade = ohms.magnitude();

    // The neighbours across a decade edge are the last value of the decade below and the
    // first of the decade above.
    const auto up = std::ranges::upper_bound(scaled_, leading);
    const SeriesValue below =
        up == scaled_.begin() ? valueAt(scaled_.size() - 1, decade - 1)
                              : valueAt(static_cast<std::size_t>(up - scaled_.begin()) - 1, decade);
    const auto from = cut ? up : std::ranges::lower_bound(scaled_, leading);
    const SeriesValue above =
        from == scaled_.end() ? valueAt(0, decade + 1)
                              : valueAt(static_cast<std::size_t>(from - scaled_.begin()), decade);
    return {below, above, belowNearer(ohms, below, above)};
}

StandardValues StandardSeries::nearest(const Decimal& ohms) const {
    const Neighbours found = neighbours(ohms);
    return {found.nearest().decimal(), found.below.decimal(), found.above.decimal()};
}

StandardValues nearestStandard(const Decimal& ohms, const SeriesDecade& series) {
    return StandardSeries(series).nearest(ohms);
}

} // namespace zel
