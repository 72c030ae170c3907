// SPDX-License-Identifier: MIT
// The standard values of an E-series around a resistance: a series value times any power of ten.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "zel/resistors/decimal.h"

namespace zel {

// One decade of a series, as the series writes it.
struct SeriesDecade {
    std::span<const std::string_view> values; // "1.0" … "9.1": plain decimals in [1, 10)
    int figures;                              // significant figures of the values and the code
    int tolerancePermille;                    // picks the tolerance band; 0 when none is stated
};

// A standard value as a series holds it: `scaled` has the series' figures (475 for 4.75 in E96,
// 10 for 1.0 in E24), times 10^exponent.
struct SeriesValue {
    std::uint32_t scaled;
    std::int64_t exponent;
    Decimal decimal() const { return Decimal::fromInteger(scaled, exponent); }
};

// A resistance's neighbours in a series, in the series' own terms: the largest standard value
// <= the resistance and the smallest >= it.
struct Neighbours {
    SeriesValue below, above;
    bool belowNearer; // strictly nearer: a tie goes to above
    const SeriesValue& nearest() const { return belowNearer ? below : above; }
    // The resistance is itself a standard value: below and above are that value.
    bool standard() const {
        return below.scaled == above.scaled && below.exponent == above.exponent;
    }
};

// A series made ready for many look-ups: its values as whole numbers of `figures` digits
// (475 for 4.75 in E96), sorted, so that a resistance's neighbours are found by a binary search
// on its leading digits. Which of the two is nearer is still decided on the exact decimals.
class StandardSeries {
public:
    // Each series value must be a plain decimal in [1, 10) with at most `figures` significant
    // figures, and `figures` 1 to 9; std::invalid_argument otherwise.
    explicit StandardSeries(const SeriesDecade& series);

    // `ohms` must be greater than zero; std::invalid_argument otherwise.
    Neighbours neighbours(const Decimal& ohms) const;
    // The standard values next to `value`, one of the series' values: the one before it and the
    // one after it, across a decade's edge too.
    SeriesValue before(const SeriesValue& value) const;
    SeriesValue after(const SeriesValue& value) const;

    int figures() const { return figures_; }
    int tolerancePermille() const { return tolerancePermille_; }

private:
    SeriesValue valueAt(std::size_t index, std::int64_t decade) const;

    std::vector<std::uint32_t> scaled_; // rising, no value twice
    int figures_;
    int tolerancePermille_;
};

} // namespace zel
