// SPDX-License-Identifier: MIT
// --divider: the pairs of standard parts that divide one voltage nearest to another.
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

answers::Refusal putDivider(std::string_view vin, std::string_view vout, const PartsOptions& parts,
                            Output& out, const answers::DividerOptions& options, Numbers numbers) {
    std::optional<answers::Stock> stock;
    answers::DividerAnswer answer =
        answers::dividerAnswer(vin, vout, choiceOf(parts, stock), options);
    if (!answer.ok())
        return std::move(answer.refusal);
    putDividerLines(answer, out, numbers);
    return std::move(answer.refusal); // a note on what the lines fall short of, or none
}

int runDivider(const Request& request) {
    return runTool(request, [&](const PartsOptions& parts, Output& out) {
        return putDivider(
            request.vin, request.vout, parts, out,
            {request.tolerance, request.vinTolerance, request.load, request.within, request.top},
            numbersOf(request));
    });
}

} // namespace zel::cli
