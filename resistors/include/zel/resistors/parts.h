// SPDX-License-Identifier: MIT
// The parts a network or a divider is made of: the standard values of a series within a range,
// or the values listed in a stock of parts at hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/resistors/decimal.h"
#include "zel/resistors/nearest.h"

namespace zel {

// The most parts a network or divider search takes: for three and four parts (the pair table then
// holds about four million values, 48 MB), and otherwise.
inline constexpr std::size_t kMaxPairedParts = 2000;
inline constexpr std::size_t kMaxParts = 100000;
// The parts written as whole numbers of the finest decimal place any of them has need at most
// this many digits: 1 mΩ to 1 TΩ in three figures fit.
inline constexpr std::int64_t kMaxPartDigits = 18;

// The digits the parts need as whole numbers of their finest decimal place: 4 for 10 … 4.7k,
// 5 for 1.05 … 100. `parts` must not be empty nor hold zero.
std::int64_t digitSpan(std::span<const Decimal> parts);

// MIN..MAX, both ends included.
struct Range {
    Decimal min, max;
};

struct RangeReading {
    Range range;
    std::string refusal; // a sentence for the user; empty when read
    bool ok() const { return refusal.empty(); }
};

// "MIN..MAX", each end a resistance as parseResistance() reads it ("10..1M", "4k7..47k").
// Refused: any other text, and MIN greater than MAX.
RangeReading parseRange(std::string_view text);

// The standard values of `series` from range.min to range.max, rising. Stops after `limit` + 1
// values: more are as good as too many.
std::vector<Decimal> seriesParts(const SeriesDecade& series, const Range& range, std::size_t limit);

// What a stock lists: one resistance a line as parseResistance() reads it, with spaces or tabs
// around it, a line end of LF or CRLF; blank lines and lines starting with '#' ignored.
struct StockReading {
    std::vector<Decimal> parts; // each value once, rising
    std::size_t badLine = 0;    // the first line that is not a resistance, from 1; 0 when none
    std::string badText;        // that line, without the spaces around it
    std::string refusal;        // why it is not
    bool tooMany = false;       // more than the limit of different values; reading stopped
    bool ok() const { return badLine == 0 && !tooMany; }
};

StockReading readStock(std::string_view text, std::size_t limit);

} // namespace zel
