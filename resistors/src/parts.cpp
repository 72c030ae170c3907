// SPDX-License-Identifier: MIT
#include "zel/resistors/parts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "decade.h"
#include "quote.h"
#include "zel/resistors/inventory.h"
#include "zel/resistors/reading.h"

namespace zel {

// Counts the decimal places from the highest leading digit of the parts down to the lowest last
// digit, both ends included. For 4700 and 0.25 the largest magnitude is 3 and the finest exponent
// -2, so the span is 3 + 2 + 1 = 6. An empty list throws before front() is touched.
std::int64_t digitSpan(std::span<const Decimal> parts) {
    if (parts.empty())
        throw std::invalid_argument("no parts");
    std::int64_t finest = parts.front().exponent(), largest = parts.front().magnitude();
    for (const Decimal& part : parts) {
        if (part.isZero())
            throw std::invalid_argument("a part of zero ohms");
        finest = std::min(finest, part.exponent());
        largest = std::max(largest, part.magnitude());
    }
    return largest - finest + 1;
}

// Splits at the first ".." and hands each side to parseResistance, so both ends follow its
// notation and limits. A second ".." stays in the text for MAX. When both ends are bad, the
// refusal for MIN is the one returned.
RangeReading parseRange(std::string_view text) {
    const auto dots = text.find("..");
    if (dots == std::string_view::npos)
        return {{},
                detail::quoted(text) +
                    " is not a range: write MIN..MAX with two resistances, such as 10..1M"};
    const ResistanceReading min = parseResistance(text.substr(0, dots));
    if (!min.ok())
        return {{}, min.refusal};
    const ResistanceReading max = parseResistance(text.substr(dots + 2));
    if (!max.ok())
        return {{}, max.refusal};
    // Equal ends pass, which makes a range of a single value.
    if (max.ohms < min.ohms)
        return {{},
                "the range " + detail::excerpted(text) +
                    " is empty: its MIN is greater than its MAX"};
    return {{min.ohms, max.ohms}, {}};
}

// Scales the series values by each power of ten from the magnitude of MIN to that of MAX and keeps
// what lies inside, ends included. With values 1, 2.2 and 4.7 and a range of 250 to 3300, k runs
// over 2 and 3: 470, 1000 and 2200 stay, while 100, 220 and 4700 drop out.
std::vector<Decimal> seriesParts(const SeriesDecade& series, const Range& range,
                                 std::size_t limit) {
    std::vector<Decimal> decade;
    for (const std::string_view text : series.values) {
        const std::optional<Decimal> value = detail::parseDecadeValue(text);
        if (!value)
            throw std::invalid_argument("not a series value: " + std::string(text));
        decade.push_back(*value);
    }
    std::sort(decade.begin(), decade.end());
    std::vector<Decimal> parts;
    for (std::int64_t k = range.min.magnitude(); k <= range.max.magnitude(); ++k)
        for (const Decimal& value : decade) {
            const Decimal part = value.timesPowerOfTen(k);
            if (part < range.min || part > range.max)
                continue;
            parts.push_back(part);
            // Stops with limit + 1 parts, so a caller can tell too many from exactly the limit.
            if (parts.size() > limit)
                return parts;
        }
    return parts;
}

StockReading readStock(std::string_view text, std::size_t limit) {
    StockReading reading;
    Inventory inventory = readInventory(text);
    reading.place = inventory.placeName();
    if (!inventory.ok()) {
        reading.badLine = inventory.badLine;
        reading.badText = std::move(inventory.badText);
        reading.refusal = std::move(inventory.refusal);
        return reading;
    }
    reading.skipped = inventory.skipped;
    reading.firstSkipped = std::move(inventory.firstSkipped);
    // Rows of equal value merge here, and the map's order makes the lists below ascend.
    std::map<Decimal, std::uint64_t> values;
    for (const InventoryRow& row : inventory.rows) {
        // A new value starts at 0, then a row without a count turns it to kUnlimited for good:
        // rows of 5, no count and 3 end as kUnlimited.
        const auto [at, added] = values.try_emplace(row.value, 0);
        if (!row.count)
            at->second = kUnlimited;
        else if (at->second != kUnlimited)
            at->second += *row.count; // below 2^64: a row holds at most 10^9, a stock 16 MiB
        reading.counted = reading.counted || row.count.has_value();
        // Only a new value can pass the limit, and values with a count of zero use it up too. On
        // this return parts, counts and outOfStock are still empty.
        if (added && values.size() > limit) {
            reading.tooMany = true;
            return reading;
        }
    }
    for (const auto& [value, count] : values) {
        if (count == 0) {
            reading.outOfStock.push_back(value);
            continue;
        }
        // parts and counts grow together: the same index names a value and its count.
        reading.parts.push_back(value);
        reading.counts.push_back(count);
    }
    return reading;
}

} // namespace zel
