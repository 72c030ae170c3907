// One Calculate from four field texts and four unit selections to what the fields then show,
// for front ends that have no window: the command line, benchmarks, fuzzing.
#pragma once

#include <array>
#include <optional>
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
    Cells cells{};        // as the dialog's value cells are left
    Selections units{};   // the selections afterwards
    const Case* solved{}; // nullptr when refused
    std::optional<ShownResult> first, second;
};

// `texts` are the fields' whole texts in Windows-1252; each is read as the dialog reads it.
Calculation calculate(const std::array<std::string_view, 4>& texts, const Selections& units);

} // namespace zel
