// SPDX-License-Identifier: MIT
// --gain: the pair that sets an amplifier's gain, non-inverting or inverting.
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

// Works out the pair and prints it with the divider's own writer, which switches to gain labels by
// the answer's circuit. A refusal returns before anything is put into out.
answers::Refusal putGain(std::string_view gain, bool inverting, const PartsOptions& parts,
                         Output& out, const answers::DividerOptions& options, Numbers numbers) {
    // Declared outside the call below, so that anything choiceLess places in it lives until the
    // answer has been printed.
    std::optional<answers::Stock> stock;
    answers::DividerAnswer answer =
        answers::gainAnswer(gain, inverting, choiceLess(parts, stock), options);
    if (!answer.ok())
        return std::move(answer.refusal);
    putDividerLines(answer, out, numbers);
    // Passed on after printing as well, so a message that accompanies a usable answer is not lost.
    // The move is spelled out because a member of a local is not moved implicitly.
    return std::move(answer.refusal);
}

// The lambda holds request by reference, which is enough because runTool uses it before this
// function returns. runTool supplies the parts and the output, and its result becomes the exit
// status.
int runGain(const Request& request) {
    return runTool(request, [&](const PartsOptions& parts, Output& out) {
        return putGain(request.value, request.inverting, parts, out, pairOptions(request),
                       numbersOf(request));
    });
}

} // namespace zel::cli
