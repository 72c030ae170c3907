// SPDX-License-Identifier: MIT
#include "zel/cli/networks.h"

#include <unistd.h>

#include <cstdio>

#include "zel/cli/modes.h"

namespace zel::cli {

Refusal putCombine(std::string_view target, int count, const PartsChoice& choice, Output& out) {
    answers::CombineAnswer answer = answers::combineAnswer(target, count, choice);
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

Refusal putDivider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                   Output& out) {
    answers::DividerAnswer answer = answers::dividerAnswer(vin, vout, choice);
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

namespace {

int finish(const Refusal& refusal, FileOutput& out) {
    if (refusal.unreadable) {
        std::fprintf(stderr, "zelcalc-cli: %s\n", refusal.message.c_str());
        return 2;
    }
    if (refusal)
        return usageError(refusal.message);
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

namespace {

// A tool's lines on standard output, from the parts the request chooses.
template <class Put> int runTool(const Request& request, Put put) {
    if (const std::string conflict = stockConflict(request); !conflict.empty())
        return usageError(conflict);
    FileOutput out(STDOUT_FILENO);
    return finish(put(PartsChoice{request.series, request.range, request.stock}, out), out);
}

} // namespace

int runCombine(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        return putCombine(request.value, request.parts, choice, out);
    });
}

int runDivider(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        return putDivider(request.vin, request.vout, choice, out);
    });
}

} // namespace zel::cli
