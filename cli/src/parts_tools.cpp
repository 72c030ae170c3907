// SPDX-License-Identifier: MIT
// What the tools over a choice of parts (--combine, --divider, --led) share: the choice from
// the request, and their lines or their refusal.
#include <unistd.h>

#include <cstdio>
#include <new>

#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {
namespace {

int finish(const answers::Refusal& refusal, FileOutput& out) {
    if (refusal.partial()) {
        const bool written = out.flush();
        std::fprintf(stderr, "zelcalc-cli: %s\n", refusal.message.c_str());
        return written ? 1 : 2;
    }
    if (refusal)
        return refused(refusal);
    return out.flush() ? 0 : 2;
}

// The stock takes the place of the series and its range.
std::string stockConflict(const Request& request) {
    if (!request.stock || (!request.series && !request.range))
        return {};
    return std::string("'--stock' does not go with '") + (request.series ? "--series" : "--range") +
           "'";
}

} // namespace

// A search of many parts may need more memory than the process may have (ulimit -v): that is
// said in one line, and nothing is written, since a tool puts its lines only once they are all
// worked out.
int runTool(const Request& request, const PutTool& put) {
    if (const std::string conflict = stockConflict(request); !conflict.empty())
        return usageError(conflict);
    FileOutput out(STDOUT_FILENO);
    try {
        return finish(
            put(PartsOptions{request.series, request.range, request.stock, request.exclude}, out),
            out);
    } catch (const std::bad_alloc&) {
        out.discard();
        return refused({answers::Input::None, answers::RefusalKind::Fault,
                        std::string(answers::kSearchOutOfMemory)});
    } catch (const std::exception& error) {
        // A fault, not an answer: nothing of it is written.
        out.discard();
        return internalError(error);
    }
}

answers::PartsChoice choiceLess(const PartsOptions& parts, std::optional<answers::Stock>& stock) {
    answers::PartsChoice choice = choiceOf(parts, stock);
    choice.exclude = parts.exclude;
    return choice;
}

answers::DividerOptions pairOptions(const Request& request) {
    answers::DividerOptions options{request.tolerance, request.vinTolerance, request.load,
                                    request.within, request.top};
    options.current = request.currentWindow;
    options.loadTolerance = request.loadTolerance;
    options.pinCurrent = request.pinCurrent;
    options.tempco = request.tempco;
    options.temperature = request.temperature;
    options.parts = request.partsGiven ? request.parts : 1;
    return options;
}

} // namespace zel::cli
