// SPDX-License-Identifier: MIT
// Where the parts of the network, divider and LED tools come from: the values of a series
// within a range, or a stock's lines, which the front end has read (answers/ reads no file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zel/answers/refusal.h"
#include "zel/resistors/decimal.h"
#include "zel/resources/series.h"

namespace zel::answers {

// The default ranges of the parts.
inline constexpr std::string_view kCombineRange = "10..1M";
inline constexpr std::string_view kDividerRange = "1k..1M";
// The largest stock a front end reads.
inline constexpr std::size_t kMaxStockBytes = 16u << 20;

// A stock as the front end read it: its text, one resistance a line (a UTF-8 byte-order mark
// before the first is no part of it), and its name as messages show it ("'parts.txt'",
// "standard input"); or why it could not be read, and no text.
struct Stock {
    std::string name;
    std::string text;
    Refusal refusal; // of Input::Parts
};

// Where the parts come from: the values of `series` (E96 when none) within `range` (the tool's
// default when none), or those of `stock`, which is asked for only once the other inputs are
// read: a refused request reads no file.
struct PartsChoice {
    const res::Series* series = nullptr;
    std::optional<std::string_view> range;
    std::function<const Stock&()> stock; // none: from the series
    // Told once the stock is read, of the rows it skipped: "'bom.csv': 2 rows are no
    // resistor, skipped: rows 4 and 7". None: not told.
    std::function<void(const std::string&)> note;
};

struct PartsOrRefusal {
    std::vector<Decimal> parts;
    // How many of each part a stock holds (kUnlimited where it does not say); empty when it
    // gives no count, and for a series.
    std::vector<std::uint64_t> counts;
    std::vector<Decimal> outOfStock; // listed by a stock with a count of 0
    Refusal refusal;                 // of Input::Parts
    bool ok() const { return !refusal; }
};

// What a stock's skipped rows are told as (PartsChoice::note); empty when it skipped none.
std::string skippedNote(const std::string& name, std::size_t skipped,
                        const std::vector<std::size_t>& first);

// The parts of `choice`, at most `limit` of them; `defaultRange` stands in for no range.
PartsOrRefusal choosePartsFor(const PartsChoice& choice, std::string_view defaultRange,
                              std::size_t limit);

struct ToleranceOrRefusal {
    std::optional<Decimal> percent; // none: the parts are ideal
    Refusal refusal;                // of Input::Tolerance
};

// The tolerance given (--tolerance PCT) when given, else the series' own (E96 when the choice
// names none); none for a stock and for E3.
ToleranceOrRefusal toleranceFor(std::optional<std::string_view> given, const PartsChoice& choice);

} // namespace zel::answers
