// zelcalc-cli: the calculator's Calculate from a terminal or a script.
//   single: options give the fields' texts and units; four lines NAME<TAB>TEXT<TAB>UNIT.
//   --batch: stdin to stdout, a line of eight tab-separated columns in, one line out.
#include <getopt.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "zel/cli/calculator.h"
#include "zel/cli/output.h"
#include "zel/cli/utf8.h"
#include "zel/resources/program.h"

namespace {

using zel::Quantity;
using namespace std::string_view_literals;

constexpr auto kVersionText = "Zel Calculator Version 1.0"sv;

constexpr auto kUsageText =
    R"(Usage: zelcalc-cli [--volts TEXT] [--volts-unit LABEL] [--current TEXT] [--current-unit LABEL]
                   [--resistance TEXT] [--resistance-unit LABEL] [--power TEXT] [--power-unit LABEL]
       zelcalc-cli --batch
       zelcalc-cli --e96 | --help | --version

Enter exactly two of the four quantities; the other two are worked out from V = I*R and
P = V*I and shown in the unit that keeps the number readable, with four decimals.

TEXT is read as the calculator reads a field: its first 18 characters, as a decimal number
("12", "-4.7", "1.5e3"); text that does not begin with a number, "0" and an option left out
are unknown. LABEL is one of the unit list's labels (an ASCII 'u' may stand for 'µ'):
  volts       KV  V (default)  mV  µV
  current     A (default)  mA  µA  nA
  resistance  x10E0  x10E1  x10E2  x10E3(K) (default)  x10E4  x10E5  x10E6(M)
  power       KW  W (default)  mW  µW

Prints four lines, NAME<TAB>TEXT<TAB>UNIT, for Volts, Current, Resistance and Power.

--batch reads lines of eight tab-separated columns from standard input: volts text, volts
unit, current text, current unit, resistance text, resistance unit, power text, power unit
(an empty unit column is the default unit). Each line gives one line out: the eight columns
as the calculator shows them afterwards, or the columns as given and a ninth naming the fault.

--e96 prints the 96 standard 1 % resistor values, one a line.

Exit status: 0 success; 1 not exactly two known entries (or, with --batch, any line that
failed); 2 a usage error or an input/output error.
)"sv;

std::string lowerName(Quantity q) {
    std::string name(zel::scaleOf(q).name);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "zelcalc-cli: %s\nTry 'zelcalc-cli --help' for more information.\n",
                 message.c_str());
    return 2;
}

int runSingle(const std::array<std::string_view, 4>& texts, const zel::Selections& units) {
    zel::cli::FileOutput out(STDOUT_FILENO);
    if (!zel::cli::putCalculation(texts, units, out)) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(zel::kRefusalText.size()),
                     zel::kRefusalText.data());
        return 1;
    }
    return out.flush() ? 0 : 2;
}

int runBatch() {
    zel::cli::FileOutput out(STDOUT_FILENO);
    zel::Calculation scratch;
    std::vector<char> chunk(1 << 16);
    std::string partial; // a line that runs past the end of a chunk
    bool allSolved = true;
    auto line = [&](std::string_view text) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        allSolved &= zel::cli::putBatchLine(text, out, scratch);
    };

    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.flush();
            std::fprintf(stderr, "zelcalc-cli: cannot read the input: %s\n", std::strerror(errno));
            return 2;
        }
        if (n == 0)
            break;
        std::string_view rest(chunk.data(), static_cast<std::size_t>(n));
        for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
            if (partial.empty()) {
                line(rest.substr(0, newline));
            } else {
                partial.append(rest.substr(0, newline));
                line(partial);
                partial.clear();
            }
            rest.remove_prefix(newline + 1);
            if (out.failed())
                return 2;
        }
        partial.append(rest);
    }
    if (!partial.empty())
        line(partial);
    if (!out.flush())
        return 2;
    return allSolved ? 0 : 1;
}

int printE96() {
    zel::cli::FileOutput out(STDOUT_FILENO);
    for (const auto& s : zel::res::e96Strings()) {
        out.put(s.text);
        out.put('\n');
    }
    return out.flush() ? 0 : 2;
}

int printText(std::string_view text) {
    zel::cli::FileOutput out(STDOUT_FILENO);
    out.put(text);
    return out.flush() ? 0 : 2;
}

enum Option { kText = 0x100, kUnit = 0x200, kBatch = 0x300, kE96, kHelp, kVersion };

} // namespace

int main(int argc, char** argv) {
    static const option options[] = {
        {"volts", required_argument, nullptr, kText + 0},
        {"current", required_argument, nullptr, kText + 1},
        {"resistance", required_argument, nullptr, kText + 2},
        {"power", required_argument, nullptr, kText + 3},
        {"volts-unit", required_argument, nullptr, kUnit + 0},
        {"current-unit", required_argument, nullptr, kUnit + 1},
        {"resistance-unit", required_argument, nullptr, kUnit + 2},
        {"power-unit", required_argument, nullptr, kUnit + 3},
        {"batch", no_argument, nullptr, kBatch},
        {"e96", no_argument, nullptr, kE96},
        {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };

    std::array<std::string_view, 4> texts{};
    zel::Selections units{};
    for (Quantity q : zel::kQuantities)
        units[zel::indexOf(q)] = zel::scaleOf(q).defaultIndex;
    int mode = 0; // 0: a single calculation, else kBatch, kE96, kHelp or kVersion
    bool fieldOptions = false;

    opterr = 0;
    for (;;) {
        const int previous = optind;
        const int c = getopt_long(argc, argv, "+:", options, nullptr);
        if (c == -1)
            break;
        const char* given = argv[previous];
        if (c == '?')
            return usageError(std::string("unknown option '") + given + "'");
        if (c == ':')
            return usageError(std::string("option '") + given + "' needs a value");
        if (c >= kText && c < kText + 4) {
            const std::string_view text = optarg;
            if (!zel::cli::isValidUtf8(text))
                return usageError(std::string("the value of '") + given + "' is not valid UTF-8");
            texts[c - kText] = text;
            fieldOptions = true;
        } else if (c >= kUnit && c < kUnit + 4) {
            const auto q = static_cast<Quantity>(c - kUnit);
            const int unit = zel::cli::unitFromLabel(q, optarg, false);
            if (unit < 0)
                return usageError("unknown " + lowerName(q) + " unit \"" + optarg +
                                  "\"; accepted: " + zel::cli::acceptedLabels(q));
            units[c - kUnit] = unit;
            fieldOptions = true;
        } else if (mode != 0 && mode != c) {
            return usageError("--batch, --e96, --help and --version go alone");
        } else {
            mode = c;
        }
    }
    if (optind < argc)
        return usageError(std::string("unexpected argument '") + argv[optind] + "'");
    if (mode != 0 && fieldOptions)
        return usageError("field options do not go with --batch, --e96, --help or --version");

    switch (mode) {
    case kBatch:
        return runBatch();
    case kE96:
        return printE96();
    case kHelp:
        return printText(kUsageText);
    case kVersion:
        return printText(std::string(kVersionText) + "\n");
    default:
        return runSingle(texts, units);
    }
}
