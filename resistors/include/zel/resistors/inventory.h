// SPDX-License-Identifier: MIT
// What a drawer or a parts list holds, row by row: a plain list (a resistance a line, perhaps
// with a count after it), or a table with a header row as inventory programs and BOM exports
// write it (CSV with commas or semicolons, quoted fields; TSV). The form is told by the text:
// a first line that is a resistance makes a plain list; a first line that names a value column
// makes a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zel/resistors/decimal.h"

namespace zel {

// The most of one value a row may give: more than any drawer holds.
inline constexpr std::uint64_t kMaxCount = 1'000'000'000;

// The column names, in the order they are looked for; case and spaces around them do not
// matter. The first value column found is the value's.
inline constexpr std::string_view kValueColumns[] = {"Value", "Resistance", "Comment"};
inline constexpr std::string_view kCountColumns[] = {"Qty",      "Quantity", "Stock",
                                                     "In Stock", "Count",    "Amount"};
inline constexpr std::string_view kToleranceColumns[] = {"Tolerance"};
inline constexpr std::string_view kReferenceColumns[] = {"References", "Reference", "Designator"};

enum class InventoryForm { Lines, Csv, Tsv };

struct InventoryRow {
    Decimal value;
    std::optional<std::uint64_t> count; // none: as many as wanted
    std::optional<Decimal> tolerance;   // percent: a Tolerance column, or "4k7 1%"
    std::string references;             // "R1,R2" of a parts list
    std::size_t line = 0;               // where the row starts, from 1
};

struct Inventory {
    InventoryForm form = InventoryForm::Lines;
    std::vector<InventoryRow> rows; // in the file's order
    // Rows of a table whose value is no resistance ("100nF", "1N4148", empty): skipped.
    std::size_t skipped = 0;
    std::vector<std::size_t> firstSkipped; // the lines of the first few
    // The first row that cannot be read, from 1 (0 when none), its text and why.
    std::size_t badLine = 0;
    std::string badText;
    std::string refusal;
    bool ok() const { return badLine == 0; }
    // "line" for a plain list, "row" for a table: how messages name a place in it.
    std::string_view placeName() const { return form == InventoryForm::Lines ? "line" : "row"; }
};

// How many skipped rows' lines Inventory::firstSkipped keeps.
inline constexpr std::size_t kSkippedShown = 5;

// `text` without a byte-order mark. A plain list: blank lines and lines starting with '#'
// ignored, LF or CRLF, each line VALUE or VALUE COUNT (spaces or tabs between), any line
// that is not is refused. A table: the value column found by name (kValueColumns); a count
// column, a tolerance column and a references column where there are. A count is a whole
// number from 0 to kMaxCount ("25", also "25.0" as inventory programs write it); an empty count
// is none. A zero byte anywhere is refused: the text is no list.
Inventory readInventory(std::string_view text);

} // namespace zel
