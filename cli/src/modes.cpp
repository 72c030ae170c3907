// SPDX-License-Identifier: MIT
#include "zel/cli/modes.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "zel/cli/calculator.h"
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
    for (Quantity q : kQuantities)
        if (const std::string note = unreadNote(q, request.texts[indexOf(q)]); !note.empty())
            say("zelcalc-cli: note: " + note);
    FileOutput out(STDOUT_FILENO);
    if (!putCalculation(request.texts, request.units, out)) {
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
    return kModes[static_cast<std::size_t>(request.mode)].run(request);
}

int usageError(std::string_view message) {
    std::fprintf(stderr, "zelcalc-cli: %.*s\nTry 'zelcalc-cli --help' for more information.\n",
                 static_cast<int>(message.size()), message.data());
    return 2;
}

} // namespace zel::cli
