// SPDX-License-Identifier: MIT
#include "zel/cli/modes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "zel/cli/output.h"

namespace zel::cli {
namespace {

// One row per mode; each mode's run function lives in a file of its own.
constexpr ModeSpec kModes[] = {
    {Mode::Calculate, false, runCalculate},
    {Mode::Series, false, runSeries},
    {Mode::Batch, true, runBatch},
    {Mode::E96, false, runE96},
    {Mode::Nearest, false, runNearest},
    {Mode::Decode, false, runDecode},
    {Mode::Help, false, runHelp},
    {Mode::Version, false, runVersion},
    {Mode::Combine, false, runCombine},
    {Mode::Divider, false, runDivider},
    {Mode::Led, false, runLed},
    {Mode::Eval, false, runEval},
    {Mode::Bom, false, runBom},
    {Mode::Labels, false, runLabels},
};
// Together with the order check below, this makes every Mode before Count a valid index into the
// table.
static_assert(std::size(kModes) == static_cast<std::size_t>(Mode::Count));

constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        if (kModes[i].mode != static_cast<Mode>(i))
            return false;
    return true;
}
static_assert(inOrder(), "kModes is indexed by Mode");

} // namespace

std::span<const ModeSpec> modeTable() {
    return kModes;
}

// Runs the request's mode and gives the exit status. Exceptions that reach this point become a
// message and status 2.
int run(const Request& request) {
    try {
        return kModes[static_cast<std::size_t>(request.mode)].run(request);
    } catch (const std::bad_alloc&) {
        // A message, not an abort; the searches say more (parts_tools.cpp).
        say("zelcalc-cli: out of memory");
        return 2;
    } catch (const std::exception& error) {
        return internalError(error);
    }
}

int internalError(const std::exception& error) {
    // Our own exceptions carry fixed texts; a bound keeps any other to one line's worth.
    std::string_view what = error.what();
    // Without a newline, find gives npos, the largest size, so the bound of 200 is taken; substr
    // shortens that to the text's own length.
    what = what.substr(0, std::min(what.find('\n'), std::size_t{200}));
    std::fprintf(stderr, "zelcalc-cli: internal error: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    return 2;
}

// The precision is needed because a string_view need not end in a null byte.
void say(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

// Standard output may be full or closed, so success depends on the flush and not on the put.
int printText(std::string_view text) {
    FileOutput out(STDOUT_FILENO);
    out.put(text);
    return out.flush() ? 0 : 2;
}

int usageError(std::string_view message) {
    std::fprintf(stderr, "zelcalc-cli: %.*s\nTry 'zelcalc-cli --help' for more information.\n",
                 static_cast<int>(message.size()), message.data());
    return 2;
}

// Only a Usage refusal gets the hint to --help; other kinds print their message alone. Both return
// 2.
int refused(const answers::Refusal& refusal) {
    if (refusal.kind == answers::RefusalKind::Usage)
        return usageError(refusal.message);
    std::fprintf(stderr, "zelcalc-cli: %s\n", refusal.message.c_str());
    return 2;
}

} // namespace zel::cli
