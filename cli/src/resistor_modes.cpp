// SPDX-License-Identifier: MIT
#include "resistor_modes.h"

#include <unistd.h>

#include "zel/cli/lines.h"
#include "zel/cli/modes.h"
#include "zel/cli/output.h"
#include "zel/cli/resistors.h"

namespace zel::cli {
namespace {

// The value "-" reads the values from standard input instead.
constexpr std::string_view kFromInput = "-";

} // namespace

// Returns 0 on success and 2 when the output cannot be written. E96 serves when no series was
// given.
int runNearest(const Request& request) {
    const res::Series& series = request.series ? *request.series : *res::findSeries("E96");
    if (request.value == kFromInput) {
        NearestList list(series);
        return answerLines({}, list); // standard input
    }
    FileOutput out(STDOUT_FILENO);
    // putNearest writes only after the value was accepted, so a refusal leaves `out` empty.
    if (const std::string refusal = putNearest(request.value, series, out); !refusal.empty())
        return usageError(safeRefusal(request.value, refusal));
    // Flushed here and not left to the destructor, which could not turn a failed write into an
    // exit status.
    return out.flush() ? 0 : 2;
}

// Works as runNearest does, but without a series: chooseMode refuses --series beside --decode.
int runDecode(const Request& request) {
    if (request.value == kFromInput) {
        DecodeList list;
        return answerLines({}, list); // standard input
    }
    FileOutput out(STDOUT_FILENO);
    if (const std::string refusal = putDecode(request.value, out); !refusal.empty())
        return usageError(safeRefusal(request.value, refusal));
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
