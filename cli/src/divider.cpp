// SPDX-License-Identifier: MIT
// --divider: the pairs of standard parts that divide one voltage nearest to another.
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

Refusal putDivider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                   Output& out, const DividerOptions& options) {
    answers::DividerAnswer answer = answers::dividerAnswer(vin, vout, choice, options);
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return std::move(answer.refusal); // a note on what the lines fall short of, or none
}

int runDivider(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        return putDivider(
            request.vin, request.vout, choice, out,
            {request.tolerance, request.vinTolerance, request.load, request.within, request.top});
    });
}

} // namespace zel::cli
