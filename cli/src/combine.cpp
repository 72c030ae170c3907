// SPDX-License-Identifier: MIT
// --combine: the networks of standard parts nearest a wanted resistance.
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

// Answers --combine in two steps: putCombine searches and puts the lines, and runCombine hands it
// to runTool, which supplies the parts and the output. A refusal returns before anything is put.
answers::Refusal putCombine(std::string_view target, int count, const PartsOptions& parts,
                            Output& out, const answers::CombineOptions& options, Numbers numbers) {
    // Declared here so that a drawer choiceOf reads into it outlives the search.
    std::optional<answers::Stock> stock;
    answers::CombineAnswer answer =
        answers::combineAnswer(target, count, choiceOf(parts, stock), options);
    if (!answer.ok())
        return std::move(answer.refusal);
    putCombineLines(answer, out, numbers);
    return {};
}

int runCombine(const Request& request) {
    return runTool(request, [&](const PartsOptions& parts, Output& out) {
        return putCombine(request.value, request.parts, parts, out,
                          {request.tolerance, request.every}, numbersOf(request));
    });
}

} // namespace zel::cli
