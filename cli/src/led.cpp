// SPDX-License-Identifier: MIT
// --led: the resistor of a string of LEDs.
#include "zel/answers/led.h"
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/real_parts.h"

namespace zel::cli {

// Works out the resistor for a string of LEDs and prints it. runLed gives putLed to runTool, which
// supplies the chosen parts and the output; putLed writes lines only for a successful choice and
// otherwise returns the refusal for runTool to report.
answers::Refusal putLed(std::span<const std::string_view, 3> values, int count,
                        const PartsOptions& parts, Output& out, Numbers numbers) {
    std::optional<answers::Stock> stock;
    answers::LedChoice led = answers::ledChoice(values, count, choiceOf(parts, stock));
    if (!led.ok())
        return std::move(led.refusal);
    putLedLines(led, out, numbers);
    return {};
}

int runLed(const Request& request) {
    return runTool(request, [&](const PartsOptions& parts, Output& out) {
        return putLed(request.led, request.count, parts, out, numbersOf(request));
    });
}

} // namespace zel::cli
