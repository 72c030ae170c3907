// SPDX-License-Identifier: MIT
// --eval: the value of a written network, and its bounds with a tolerance.
#include <unistd.h>

#include "zel/answers/networks.h"
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/real_parts.h"

namespace zel::cli {

answers::Refusal putEval(std::string_view network, std::optional<std::string_view> tolerance,
                         Output& out, Numbers numbers) {
    answers::NetworkValue value = answers::networkValue(network, tolerance);
    if (!value.ok())
        return std::move(value.refusal);
    putValueLines(value, out, numbers);
    return {};
}

int runEval(const Request& request) {
    FileOutput out(STDOUT_FILENO);
    if (const answers::Refusal refusal =
            putEval(request.value, request.tolerance, out, numbersOf(request));
        refusal)
        return refused(refusal);
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
