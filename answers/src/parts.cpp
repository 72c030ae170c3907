// SPDX-License-Identifier: MIT
#include "zel/answers/parts.h"

#include "zel/answers/escape.h"
#include "zel/answers/standard.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {
namespace {

// What an editor may put before the first line of a text file saved as UTF-8.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

std::string limitText(std::size_t limit) {
    return limit == kMaxPairedParts
               ? "a search of 3 or 4 parts takes at most " + std::to_string(limit) + " parts"
               : "the search takes at most " + std::to_string(limit) + " parts";
}

PartsOrRefusal refused(std::string message) {
    return {{}, {Input::Parts, RefusalKind::Usage, std::move(message)}};
}

// The parts less the values of `list`; a value that is not a resistance is refused.
Refusal exclude(std::vector<Decimal>& parts, std::string_view list) {
    ExcludedOrRefusal excluded = readExcluded(list);
    if (excluded.refusal)
        return std::move(excluded.refusal);
    for (const Decimal& value : excluded.values)
        std::erase_if(parts, [&](const Decimal& p) { return (p <=> value) == 0; });
    if (parts.empty())
        return {Input::Exclude, RefusalKind::Usage, "every part is left out: no part is left"};
    return {};
}

} // namespace

ExcludedOrRefusal readExcluded(std::string_view list) {
    ExcludedOrRefusal excluded;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t end = std::min(list.find_first_of(", ", at), list.size());
        const std::string_view item = list.substr(at, end - at);
        at = end + 1;
        if (item.empty())
            continue;
        ResistanceReading value = parseResistance(item);
        if (!value.ok())
            return {{}, refusalOf(Input::Exclude, item, value.refusal)};
        excluded.values.push_back(std::move(value.ohms));
    }
    if (excluded.values.empty())
        excluded.refusal = {Input::Exclude, RefusalKind::Usage,
                            "no value to leave out: list them as 4k7,10k or \"4k7 10k\""};
    return excluded;
}

PartsOrRefusal choosePartsFor(const PartsChoice& choice, std::string_view defaultRange,
                              std::size_t limit) {
    std::vector<Decimal> parts;
    if (choice.stock) {
        const Stock& read = choice.stock();
        if (read.refusal)
            return {{}, read.refusal};
        std::string_view text = read.text;
        if (text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        StockReading stock = readStock(text, limit);
        const std::string& name = read.name;
        if (stock.badLine)
            return refused(name + " line " + std::to_string(stock.badLine) + ": " +
                           safeRefusal(stock.badText, stock.refusal));
        if (stock.tooMany)
            return refused(name + " lists more than " + std::to_string(limit) +
                           " different values; " + limitText(limit));
        if (stock.parts.empty())
            return refused(name + " lists no parts: one resistance a line, such as 4.7k");
        parts = std::move(stock.parts);
    } else {
        const std::string_view rangeText = choice.range.value_or(defaultRange);
        const RangeReading range = parseRange(rangeText);
        if (!range.ok())
            return refused(range.refusal);
        const res::Series& series = seriesOrE96(choice.series);
        parts = seriesParts(decadeOf(series), range.range, limit);
        const std::string where =
            " of " + std::string(series.name) + " in the range " + excerpted(rangeText);
        if (parts.empty())
            return refused("there is no value" + where);
        if (parts.size() > limit)
            return refused("there are more than " + std::to_string(limit) + " values" + where +
                           "; " + limitText(limit));
    }
    if (const std::int64_t digits = digitSpan(parts); digits > kMaxPartDigits)
        return refused("the parts " + excerpted(parts.front().text()) + " to " +
                       excerpted(parts.back().text()) + " need " + std::to_string(digits) +
                       " digits as whole numbers of the finest decimal place among them, more "
                       "than the " +
                       std::to_string(kMaxPartDigits) + " the search works with");
    if (choice.exclude)
        if (Refusal refusal = exclude(parts, *choice.exclude))
            return {{}, std::move(refusal)};
    return {std::move(parts), {}};
}

ToleranceOrRefusal toleranceFor(std::optional<std::string_view> given, const PartsChoice& choice) {
    if (given) {
        const PercentReading reading = parseTolerance(*given);
        if (!reading.ok())
            return {std::nullopt, refusalOf(Input::Tolerance, *given, reading.refusal)};
        return {reading.percent, {}};
    }
    if (choice.stock)
        return {};
    const res::Series& series = seriesOrE96(choice.series);
    return {seriesTolerance(series.tolerancePermille), {}};
}

} // namespace zel::answers
