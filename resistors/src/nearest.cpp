// SPDX-License-Identifier: MIT
#include "zel/resistors/nearest.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "decade.h"

namespace zel {
namespace {

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// `value`'s digits times 10^(its exponent − unit), when that fits in 64 bits.
std::optional<std::uint64_t> inUnits(const SeriesValue& value, std::int64_t unit) {
    const std::int64_t shift = value.exponent - unit;
    if (shift < 0 || shift >= static_cast<std::int64_t>(kPowersOfTen.size()) ||
        value.scaled > UINT64_MAX / kPowersOfTen[static_cast<std::size_t>(shift)])
        return std::nullopt;
    return value.scaled * kPowersOfTen[static_cast<std::size_t>(shift)];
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
    for (const std::string_view text : series.values) {
        const std::optional<Decimal> value = detail::parseDecadeValue(text);
        if (!value || value->digits().size() > static_cast<std::size_t>(figures_))
            throw std::invalid_argument("not a series value: " + std::string(text));
        // In [1, 10) with at most 9 figures: a whole number of 10^(1 - figures) below 10^9.
        scaled_.push_back(static_cast<std::uint32_t>(value->wholeUnits(1 - figures_).value()));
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

    // One search: the first series value at or above the leading digits. The neighbours across
    // a decade edge are the last value of the decade below and the first of the decade above.
    const auto at =
        static_cast<std::size_t>(std::ranges::lower_bound(scaled_, leading) - scaled_.begin());
    const bool hit = at < scaled_.size() && scaled_[at] == leading;
    const std::size_t belowAt = hit ? at : at - 1; // wraps below 0 when the decade has none
    const std::size_t aboveAt = hit && cut ? at + 1 : at;
    const SeriesValue below = belowAt < scaled_.size() ? valueAt(belowAt, decade)
                                                       : valueAt(scaled_.size() - 1, decade - 1);
    const SeriesValue above =
        aboveAt < scaled_.size() ? valueAt(aboveAt, decade) : valueAt(0, decade + 1);
    return {below, above, belowNearer(ohms, below, above)};
}

SeriesValue StandardSeries::before(const SeriesValue& value) const {
    const auto at =
        static_cast<std::size_t>(std::ranges::lower_bound(scaled_, value.scaled) - scaled_.begin());
    const std::int64_t decade = value.exponent + (figures_ - 1);
    return at > 0 ? valueAt(at - 1, decade) : valueAt(scaled_.size() - 1, decade - 1);
}

SeriesValue StandardSeries::after(const SeriesValue& value) const {
    const auto at =
        static_cast<std::size_t>(std::ranges::upper_bound(scaled_, value.scaled) - scaled_.begin());
    const std::int64_t decade = value.exponent + (figures_ - 1);
    return at < scaled_.size() ? valueAt(at, decade) : valueAt(0, decade + 1);
}

} // namespace zel
