// SPDX-License-Identifier: MIT
#include "zel/resistors/parts.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "decade.h"
#include "quote.h"
#include "zel/resistors/reading.h"

namespace zel {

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
    if (max.ohms < min.ohms)
        return {{},
                "the range " + detail::excerpted(text) +
                    " is empty: its MIN is greater than its MAX"};
    return {{min.ohms, max.ohms}, {}};
}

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
            if (parts.size() > limit)
                return parts;
        }
    return parts;
}

StockReading readStock(std::string_view text, std::size_t limit) {
    StockReading reading;
    std::set<Decimal> values;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        ResistanceReading value = parseResistance(line);
        if (!value.ok()) {
            reading.badLine = number;
            reading.badText = line;
            reading.refusal = std::move(value.refusal);
            return reading;
        }
        values.insert(value.ohms);
        if (values.size() > limit) {
            reading.tooMany = true;
            return reading;
        }
    }
    reading.parts.assign(values.begin(), values.end());
    return reading;
}

} // namespace zel
