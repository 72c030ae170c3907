// SPDX-License-Identifier: MIT
// One Calculate, from four field texts and four unit selections to what the fields then show.
// Every front end calls this one function: the dialog, the command line, benchmarks, fuzzing.
#pragma once

#include <array>
#include <string_view>

#include "zel/engine/display.h"
#include "zel/engine/solving.h"

namespace zel {

inline constexpr std::string_view kRefusalText = "Must enter exactly two known parameters!";
inline constexpr std::string_view kRefusalCaption = "ERROR";

struct ShownResult {
    Quantity quantity;
    int unitIndex;
    DisplayText text;
};

struct Calculation {
    Cells cells;        // as the dialog's value cells are left
    Selections units;   // the selections afterwards
    const Case* solved; // nullptr when refused
    // In the order they are shown; only when solved.
    std::array<ShownResult, 2> results;
};

// `texts` are the fields' whole texts in Windows-1252; each is read as the dialog reads it.
// Fills `out` in place, so that a batch can reuse one result for every row.
void calculate(const std::array<std::string_view, 4>& texts, const Selections& units,
               Calculation& out);

inline Calculation calculate(const std::array<std::string_view, 4>& texts,
                             const Selections& units) {
    Calculation out;
    calculate(texts, units, out);
    return out;
}

// The eight columns shown after a successful Calculate: per quantity the field's text (the text
// as typed for an entry, the result's text otherwise) and the UTF-8 label of its unit. The
// views point into `typed` and `calc`.
struct ShownColumns {
    std::array<std::string_view, 4> texts;
    std::array<std::string_view, 4> units;
};
ShownColumns shownColumns(const Calculation& calc, const std::array<std::string_view, 4>& typed);

} // namespace zel
