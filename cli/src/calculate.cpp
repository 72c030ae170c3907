// SPDX-License-Identifier: MIT
// The calculator's mode: two of the four quantities from the options, all four out.
#include <unistd.h>

#include <array>
#include <optional>
#include <string>

#include "zel/cli/calculator.h"
#include "zel/cli/entries.h"
#include "zel/cli/modes.h"
#include "zel/cli/output.h"

namespace zel::cli {

int runCalculate(const Request& request) {
    std::array<std::string, 4> entries;
    Selections units{};
    for (Quantity q : kQuantities) {
        const int i = indexOf(q);
        SingleEntry entry =
            singleEntry(q, request.texts[i],
                        request.unitsGiven[i] ? std::optional(request.units[i]) : std::nullopt);
        if (!entry.ok())
            return usageError(entry.refusal);
        entries[i] = std::move(entry.text);
        units[i] = entry.unit;
    }
    FileOutput out(STDOUT_FILENO);
    if (!putCalculation({entries[0], entries[1], entries[2], entries[3]}, units, out)) {
        say(kRefusalText);
        return 1;
    }
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
