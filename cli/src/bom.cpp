// SPDX-License-Identifier: MIT
// --bom FILE --stock DRAWER: a parts list checked against the drawer.
#include <unistd.h>

#include <cstdio>
#include <new>

#include "zel/answers/bom.h"
#include "zel/cli/format.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {

// Checks a parts list against the drawer and turns the outcome into the exit code: 0 when nothing
// is missing, 1 when something is, 2 when the output cannot be written. Notes go to standard error
// as they come, while the answer's lines wait in `out` until the flush.
int runBom(const Request& request) {
    if (!request.stock)
        return usageError("'--bom' needs the drawer to check against: '--stock FILE'");
    // Standard input can be read through only once, so just one of the two may be "-".
    if (request.value == "-" && *request.stock == "-")
        return usageError("'--bom' and '--stock' cannot both read standard input");
    answers::Stock list;
    // A failed read is not returned here: its refusal travels inside `list` into bomCheck.
    list.refusal = readStockFile(request.value, list);
    std::optional<answers::Stock> drawer;
    const PartsOptions parts{nullptr, std::nullopt, request.stock};
    FileOutput out(STDOUT_FILENO);
    try {
        const answers::BomAnswer answer = answers::bomCheck(
            list, choiceOf(parts, drawer),
            {request.partsGiven ? request.parts : answers::kBomParts, request.within},
            [](const std::string& note) {
                std::fprintf(stderr, "zelcalc-cli: %s\n", note.c_str());
            });
        if (!answer.ok())
            return refused(answer.refusal);
        putBomLines(answer, out);
        // Flushed before the result is chosen, so a failed write is not reported as 0 or 1.
        if (!out.flush())
            return 2;
        return answer.missing ? 1 : 0;
    } catch (const std::bad_alloc&) {
        out.discard();
        return refused({answers::Input::None, answers::RefusalKind::Fault,
                        std::string(answers::kSearchOutOfMemory)});
    }
}

} // namespace zel::cli
