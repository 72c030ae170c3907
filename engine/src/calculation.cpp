#include "zel/engine/calculation.h"

#include "zel/engine/reading.h"

namespace zel {

Calculation calculate(const std::array<std::string_view, 4>& texts, const Selections& units) {
    Calculation out;
    out.units = units;
    for (Quantity q : kQuantities)
        out.cells[indexOf(q)] = readField(texts[indexOf(q)]);
    if (countKnown(out.cells) != 2)
        return out;

    out.solved = findCase(out.cells);
    const auto results = solve(*out.solved, out.cells, units);
    auto show = [&](const Result& r) {
        const Shown shown = autoRange(r.quantity, r.value);
        out.cells[indexOf(r.quantity)] = shown.value;
        out.units[indexOf(r.quantity)] = shown.unitIndex;
        return ShownResult{r.quantity, shown.unitIndex, DisplayText(shown.value)};
    };
    out.first = show(results[0]);
    out.second = show(results[1]);
    return out;
}

} // namespace zel
