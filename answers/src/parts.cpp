// SPDX-License-Identifier: MIT
#include "zel/answers/parts.h"

#include "zel/answers/escape.h"
#include "zel/answers/standard.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {
namespace {

// What an editor may put before the first line of a text file saved as UTF-8.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// The limit itself tells which search is meant, so this works only while kMaxPairedParts differs
// from the limit for 1 or 2 parts.
std::string limitText(std::size_t limit) {
    return limit == kMaxPairedParts
               ? "a search of 3 or 4 parts takes at most " + std::to_string(limit) + " parts"
               : "the search takes at most " + std::to_string(limit) + " parts";
}

PartsOrRefusal refused(std::string message) {
    return {{}, {}, {}, {Input::Parts, RefusalKind::Usage, std::move(message)}};
}

// What is wrong with a stock's text: the file's fault, not the command's.
PartsOrRefusal unreadable(std::string message) {
    return {{}, {}, {}, {Input::Parts, RefusalKind::Unreadable, std::move(message)}};
}

} // namespace

// Gives the values to search, from a stock if there is one and otherwise from a series within a
// range; with a stock, range and series are not looked at. Success means a list that is not empty,
// within limit and narrow enough in digits. Counts stay empty unless the stock gave them, which
// combine takes as no limit on use.
PartsOrRefusal choosePartsFor(const PartsChoice& choice, std::string_view defaultRange,
                              std::size_t limit) {
    std::vector<Decimal> parts;
    std::vector<std::uint64_t> counts;
    std::vector<Decimal> outOfStock;
    if (choice.stock) {
        const Stock& read = choice.stock();
        if (read.refusal)
            return {{}, {}, {}, read.refusal};
        std::string_view text = read.text;
        // Left in place, the mark would be read as part of the first line's value.
        if (text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        StockReading stock = readStock(text, limit);
        const std::string& name = read.name;
        // A line that can't be read is reported before the totals, so the message can point to its
        // place and number.
        if (stock.badLine)
            return unreadable(name + " " + std::string(stock.place) + " " +
                              std::to_string(stock.badLine) + ": " +
                              safeRefusal(stock.badText, stock.refusal));
        if (stock.tooMany)
            return unreadable(name + " lists more than " + std::to_string(limit) +
                              " different values; " + limitText(limit));
        // Runs before the tests for an empty list, so skipped rows are mentioned even when the
        // stock is then refused.
        if (stock.skipped && choice.note)
            choice.note(skippedNote(name, stock.skipped, stock.firstSkipped));
        // The three tests for an empty list go from the narrowest cause to the widest: values
        // present but all counted 0, then a table without resistors, then a plain list. Putting
        // the last one first would hide the other two.
        if (stock.parts.empty() && !stock.outOfStock.empty())
            return unreadable(name + " lists no part in stock: every value's count is 0");
        if (stock.parts.empty() && stock.place == "row")
            return unreadable(name + " lists no resistor in its value column");
        if (stock.parts.empty())
            return unreadable(name + " lists no parts: one resistance a line, such as 4.7k");
        parts = std::move(stock.parts);
        if (stock.counted)
            counts = std::move(stock.counts);
        outOfStock = std::move(stock.outOfStock);
    } else {
        const std::string_view rangeText = choice.range.value_or(defaultRange);
        const RangeReading range = parseRange(rangeText);
        if (!range.ok())
            return refused(range.refusal);
        const res::Series& series = seriesOrE96(choice.series);
        parts = seriesParts(decadeOf(series), range.range, limit);
        const std::string where =
            " of " + std::string(series.name) + " in the range " + excerpted(rangeText);
        // Besides giving a clear message, this keeps front() and back() below from being called on
        // an empty list; the stock branch has refused that case too.
        if (parts.empty())
            return refused("there is no value" + where);
        if (parts.size() > limit)
            return refused("there are more than " + std::to_string(limit) + " values" + where +
                           "; " + limitText(limit));
    }
    // The span depends on both the largest value and the finest decimal place. For 0.1 and 1000,
    // the larger is 10000 steps of 0.1, which takes 5 digits.
    if (const std::int64_t digits = digitSpan(parts); digits > kMaxPartDigits)
        return refused("the parts " + excerpted(parts.front().text()) + " to " +
                       excerpted(parts.back().text()) + " need " + std::to_string(digits) +
                       " digits as whole numbers of the finest decimal place among them, more "
                       "than the " +
                       std::to_string(kMaxPartDigits) + " the search works with");
    return {std::move(parts), std::move(counts), std::move(outOfStock), {}};
}

std::string skippedNote(const std::string& name, std::size_t skipped,
                        const std::vector<std::size_t>& first) {
    if (skipped == 0)
        return {};
    std::string text = name + ": " + std::to_string(skipped) +
                       (skipped == 1 ? " row is no resistor, skipped: row "
                                     : " rows are no resistor, skipped: rows ");
    // " and " stands before the last number only when all skipped rows are listed. Rows 2, 5 and 9
    // of 3 skipped read "2, 5 and 9"; the same rows of 7 skipped read "2, 5, 9, …".
    for (std::size_t i = 0; i < first.size(); ++i)
        text.append(i == 0                                             ? ""
                    : i + 1 == first.size() && first.size() == skipped ? " and "
                                                                       : ", ")
            .append(std::to_string(first[i]));
    if (skipped > first.size())
        text += ", …";
    return text;
}

// A given tolerance wins over any source of parts. Without one, a series supplies its own.
ToleranceOrRefusal toleranceFor(std::optional<std::string_view> given, const PartsChoice& choice) {
    if (given) {
        const PercentReading reading = parseTolerance(*given);
        if (!reading.ok())
            return {std::nullopt, refusalOf(Input::Tolerance, *given, reading.refusal)};
        return {reading.percent, {}};
    }
    // A stock belongs to no series that could supply a tolerance. Both fields stay empty: no
    // percentage, yet no refusal either, so the caller goes on without bounds.
    if (choice.stock)
        return {};
    const res::Series& series = seriesOrE96(choice.series);
    return {seriesTolerance(series.tolerancePermille), {}};
}

} // namespace zel::answers
