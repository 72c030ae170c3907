// SPDX-License-Identifier: MIT
// --regulator: the feedback pair of an adjustable regulator, at a feedback or an adjust pin.
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

// Works out the feedback pair for an output and a reference voltage and prints it, or returns the
// refusal with nothing put. runRegulator unpacks the request inside runTool's callback;
// putRegulator asks regulatorAnswer and hands a good answer to putDividerLines.
answers::Refusal putRegulator(std::string_view vout, std::string_view vref, bool adjustPin,
                              const PartsOptions& parts, Output& out,
                              const answers::DividerOptions& options, Numbers numbers) {
    // Lives until the return, so it is still there while the answer is worked out.
    std::optional<answers::Stock> stock;
    answers::DividerAnswer answer =
        answers::regulatorAnswer(vout, vref, adjustPin, choiceLess(parts, stock), options);
    if (!answer.ok())
        return std::move(answer.refusal);
    putDividerLines(answer, out, numbers);
    return std::move(answer.refusal);
}

int runRegulator(const Request& request) {
    return runTool(request, [&](const PartsOptions& parts, Output& out) {
        // The reference voltage travels in the request's vin.
        return putRegulator(request.vout, request.vin, request.adjustPin, parts, out,
                            pairOptions(request), numbersOf(request));
    });
}

} // namespace zel::cli
