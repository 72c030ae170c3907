// SPDX-License-Identifier: MIT
// --eval: the value of a written network, and its bounds with a tolerance.
#include <unistd.h>

#include <string>

#include "zel/cli/escape.h"
#include "zel/cli/modes.h"
#include "zel/cli/real_parts.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/expression.h"
#include "zel/resistors/real_parts.h"

namespace zel::cli {

Refusal putEval(std::string_view network, std::optional<std::string_view> tolerance, Output& out) {
    const ExpressionValue value = evaluateNetwork(network);
    if (!value.ok())
        return {safeRefusal(network, value.refusal)};
    std::optional<Decimal> percent;
    if (tolerance) {
        const PercentReading reading = parseTolerance(*tolerance);
        if (!reading.ok())
            return {safeRefusal(*tolerance, reading.refusal)};
        percent = reading.percent;
    }
    const auto line = [](std::string_view name, const Fraction& ohms) {
        const Decimal rounded = roundSignificant(ohms, 6);
        return std::string(name) + "\t" + rounded.text() + "\t" + shortText(rounded) + "\n";
    };
    std::string lines = line("Value", value.ohms);
    // Series and parallel values rise with every part: the corners are all low, all high.
    if (percent) {
        const Bounds bounds = boundsOf(value.ohms, *percent);
        lines += line("Min", bounds.min) + line("Max", bounds.max);
    }
    out.put(lines);
    return {};
}

int runEval(const Request& request) {
    FileOutput out(STDOUT_FILENO);
    if (const Refusal refusal = putEval(request.value, request.tolerance, out); refusal)
        return usageError(refusal.message);
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
