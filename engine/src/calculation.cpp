// SPDX-License-Identifier: MIT
#include "zel/engine/calculation.h"

#include "zel/engine/reading.h"

namespace zel {

// Turns four entry texts into value cells and, only when exactly two of them are known, solves for
// the other two quantities and overwrites their cells and units with the auto-ranged figures. With
// any other count it returns early with `solved` null and `results` as they were, so `solved` has
// to be checked before the results are used. shownColumns then lays the result texts over the
// typed ones.
void calculate(const std::array<std::string_view, 4>& texts, const Selections& units,
               Calculation& out) {
    out.units = units;
    out.solved = nullptr;
    for (Quantity q : kQuantities)
        out.cells[indexOf(q)] = readField(texts[indexOf(q)]);
    if (countKnown(out.cells) != 2)
        return;

    out.solved = findCase(out.cells);
    // Both results come from the entries alone, so showing the first cannot change the second.
    const auto results = solve(*out.solved, out.cells, units);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Quantity q = results[i].quantity;
        const Shown shown = autoRange(q, results[i].value);
        // Value and unit change together: 4700 ohms is stored as 4.7 with unit index 3, and
        // neither means anything alone.
        out.cells[indexOf(q)] = shown.value;
        out.units[indexOf(q)] = shown.unitIndex;
        ShownResult& r = out.results[i];
        r.quantity = q;
        r.unitIndex = shown.unitIndex;
        r.text.assign(shown.value);
    }
}

ShownColumns shownColumns(const Calculation& calc, const std::array<std::string_view, 4>& typed) {
    ShownColumns shown{typed, {}};
    for (const ShownResult& r : calc.results)
        shown.texts[indexOf(r.quantity)] = r.text.view();
    for (Quantity q : kQuantities)
        shown.units[indexOf(q)] =
            scaleOf(q).units[static_cast<std::size_t>(calc.units[indexOf(q)])].utf8Label;
    return shown;
}

} // namespace zel
