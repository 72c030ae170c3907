// SPDX-License-Identifier: MIT
#include "zel/cli/modes.h"

#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "zel/cli/calculator.h"
#include "zel/cli/entries.h"
#include "zel/cli/lines.h"
#include "zel/cli/networks.h"
#include "zel/cli/output.h"
#include "zel/cli/real_parts.h"
#include "zel/cli/resistors.h"
#include "zel/resources/program.h"
#include "zel/resources/version.h"

#include "resistor_modes.h"

namespace zel::cli {
namespace {

void say(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

int printText(std::string_view text) {
    FileOutput out(STDOUT_FILENO);
    out.put(text);
    return out.flush() ? 0 : 2;
}

int runCalculate(const Request& request) {
    std::array<std::string, 4> entries;
    Selections units{};
    for (Quantity q : kQuantities) {
        const int i = indexOf(q);
        SingleEntry entry =
            singleEntry(q, request.texts[i],
                        request.unitsGiven[i] ? std::optional(request.units[i]) : std::nullopt);
        if (!entry.ok())
            return usageError(entry.refusal);
        entries[i] = std::move(entry.text);
        units[i] = entry.unit;
    }
    FileOutput out(STDOUT_FILENO);
    if (!putCalculation({entries[0], entries[1], entries[2], entries[3]}, units, out)) {
        say(kRefusalText);
        return 1;
    }
    return out.flush() ? 0 : 2;
}

int runSeries(const Request& request) {
    FileOutput out(STDOUT_FILENO);
    putSeries(*request.series, out);
    return out.flush() ? 0 : 2;
}

class BatchAnswerer final : public LineAnswerer {
public:
    bool answer(std::string_view line, Output& out) override {
        return putBatchLine(line, out, scratch_);
    }

private:
    Calculation scratch_;
};

int runBatch(const Request& request) {
    BatchAnswerer answerer;
    return answerLines(request.operands, answerer);
}

int runE96(const Request&) {
    FileOutput out(STDOUT_FILENO);
    for (const auto& s : res::e96Strings()) {
        out.put(s.text);
        out.put('\n');
    }
    return out.flush() ? 0 : 2;
}

int runHelp(const Request&) {
    return printText(helpText());
}

int printVersion(const Request&) {
    return printText("zelcalc-cli (Zel Calculator) " + std::string(res::kReleaseVersion) + "\n");
}

constexpr ModeSpec kModes[] = {
    {Mode::Calculate, false, runCalculate},
    {Mode::Series, false, runSeries},
    {Mode::Batch, true, runBatch},
    {Mode::E96, false, runE96},
    {Mode::Nearest, false, runNearest},
    {Mode::Decode, false, runDecode},
    {Mode::Help, false, runHelp},
    {Mode::Version, false, printVersion},
    {Mode::Combine, false, runCombine},
    {Mode::Divider, false, runDivider},
    {Mode::Led, false, runLed},
    {Mode::Eval, false, runEval},
};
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

int run(const Request& request) {
    try {
        return kModes[static_cast<std::size_t>(request.mode)].run(request);
    } catch (const std::bad_alloc&) {
        // A message, not an abort; the searches say more (networks.cpp).
        say("zelcalc-cli: out of memory");
        return 2;
    }
}

int usageError(std::string_view message) {
    std::fprintf(stderr, "zelcalc-cli: %.*s\nTry 'zelcalc-cli --help' for more information.\n",
                 static_cast<int>(message.size()), message.data());
    return 2;
}

} // namespace zel::cli
