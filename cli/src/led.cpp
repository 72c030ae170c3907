// SPDX-License-Identifier: MIT
// --led: the resistor of a string of LEDs.
#include "zel/cli/modes.h"
#include "zel/cli/real_parts.h"

namespace zel::cli {

Refusal putLed(std::span<const std::string_view, 3> values, int count, const PartsChoice& choice,
               Output& out) {
    answers::LedLines led = answers::ledLines(values, count, choice);
    if (!led.ok())
        return std::move(led.refusal);
    out.put(led.lines);
    return {};
}

int runLed(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        return putLed(request.led, request.count, choice, out);
    });
}

} // namespace zel::cli
