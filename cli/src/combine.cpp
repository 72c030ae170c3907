// SPDX-License-Identifier: MIT
// --combine: the networks of standard parts nearest a wanted resistance.
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

Refusal putCombine(std::string_view target, int count, const PartsChoice& choice, Output& out,
                   const CombineOptions& options) {
    answers::CombineAnswer answer = answers::combineAnswer(target, count, choice, options);
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

int runCombine(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        return putCombine(request.value, request.parts, choice, out,
                          {request.tolerance, request.every});
    });
}

} // namespace zel::cli
