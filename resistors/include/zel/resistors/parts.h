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

// What a stock lists (inventory.h reads it): each value once, its counts added up. A value
// listed without a count is there as often as a search likes; one whose counts add up to 0 is
// out of stock and no part of `parts`.
inline constexpr std::uint64_t kUnlimited = UINT64_MAX;

struct StockReading {
    std::vector<Decimal> parts;        // each value in stock once, rising
    std::vector<std::uint64_t> counts; // how many of each part, kUnlimited when not said
    std::vector<Decimal> outOfStock;   // listed, with none left, rising
    bool counted = false;              // some part has a count: the searches keep to them
    std::size_t badLine = 0;           // the first line that cannot be read, from 1; 0 when none
    std::string badText;               // that line, without the spaces around it
    std::string refusal;               // why it is not
    std::string_view place = "line";   // "line" in a plain list, "row" in a table
    std::size_t skipped = 0;           // a table's rows that are no resistor
    std::vector<std::size_t> firstSkipped;
    bool tooMany = false; // more than the limit of different values; reading stopped
    bool ok() const { return badLine == 0 && !tooMany; }
};

StockReading readStock(std::string_view text, std::size_t limit);

} // namespace zel
