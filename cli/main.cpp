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

#include "utf8.h"
#include "zel/engine/calculation.h"
#include "zel/engine/reading.h"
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

// Buffered writes to a file descriptor; a failed write is remembered and reported once.
class Output {
public:
    explicit Output(int fd) : fd_(fd) { buffer_.reserve(kCapacity); }
    ~Output() { flush(); }

    void put(std::string_view text) {
        if (buffer_.size() + text.size() > kCapacity) {
            flush();
            if (text.size() > kCapacity) {
                write(text);
                return;
            }
        }
        buffer_.append(text);
    }
    void put(char c) { put(std::string_view(&c, 1)); }

    bool flush() {
        write(buffer_);
        buffer_.clear();
        return !failed_;
    }
    bool failed() const { return failed_; }

private:
    static constexpr std::size_t kCapacity = 1 << 16;

    void write(std::string_view text) {
        while (!text.empty() && !failed_) {
            const ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed_ = true;
                std::fprintf(stderr, "zelcalc-cli: cannot write the output: %s\n",
                             std::strerror(errno));
                break;
            }
            text.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

std::string acceptedLabels(Quantity q) {
    std::string text;
    for (const auto& unit : zel::scaleOf(q).units) {
        text += text.empty() ? "" : ", ";
        text += unit.utf8Label;
    }
    return text + " (an ASCII 'u' may stand for 'µ')";
}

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

// What the dialog would hold in its four fields, read as it reads them.
struct Fields {
    std::array<char, zel::kFieldChars> bytes[4];
    std::array<std::string_view, 4> views;

    explicit Fields(const std::array<std::string_view, 4>& texts) {
        for (int i = 0; i < 4; ++i) {
            const auto n = zel::cli::fieldText(texts[i], bytes[i].data(), bytes[i].size());
            views[i] = {bytes[i].data(), n};
        }
    }
};

// The text and unit each quantity shows after a successful Calculate.
struct Shown {
    std::array<std::string_view, 4> texts;
    std::array<std::string_view, 4> units;
};

Shown shownAfter(const zel::Calculation& calc, const std::array<std::string_view, 4>& typed) {
    Shown shown{typed, {}};
    for (const auto* r : {&*calc.first, &*calc.second})
        shown.texts[zel::indexOf(r->quantity)] = r->text.view();
    for (Quantity q : zel::kQuantities)
        shown.units[zel::indexOf(q)] =
            zel::scaleOf(q).units[static_cast<std::size_t>(calc.units[zel::indexOf(q)])].utf8Label;
    return shown;
}

int runSingle(const std::array<std::string_view, 4>& texts, const zel::Selections& units) {
    const auto calc = zel::calculate(Fields(texts).views, units);
    if (!calc.solved) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(zel::kRefusalText.size()),
                     zel::kRefusalText.data());
        return 1;
    }
    const Shown shown = shownAfter(calc, texts);
    Output out(STDOUT_FILENO);
    for (Quantity q : zel::kQuantities) {
        const int i = zel::indexOf(q);
        out.put(zel::scaleOf(q).name);
        out.put('\t');
        out.put(shown.texts[i]);
        out.put('\t');
        out.put(shown.units[i]);
        out.put('\n');
    }
    return out.flush() ? 0 : 2;
}

// One batch line (without its line end); returns whether it was calculated.
bool runBatchLine(std::string_view line, Output& out) {
    std::array<std::string_view, 8> columns;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        if (count < columns.size())
            columns[count] = line.substr(start, tab - start);
        ++count;
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }

    auto fault = [&](auto&&... parts) {
        out.put(line);
        out.put('\t');
        (out.put(parts), ...);
        out.put('\n');
        return false;
    };
    if (count != columns.size()) {
        char found[24];
        std::snprintf(found, sizeof found, "%zu", count);
        return fault("expected 8 tab-separated columns, found "sv, std::string_view(found));
    }
    if (!zel::cli::isValidUtf8(line))
        return fault("the line is not valid UTF-8"sv);

    std::array<std::string_view, 4> texts;
    zel::Selections units{};
    for (Quantity q : zel::kQuantities) {
        const int i = zel::indexOf(q);
        texts[i] = columns[2 * i];
        const std::string_view label = columns[2 * i + 1];
        units[i] = label.empty() ? zel::scaleOf(q).defaultIndex : zel::findUnit(q, label);
        if (units[i] < 0)
            return fault("unknown "sv, zel::scaleOf(q).name, " unit \""sv, label,
                         "\"; accepted: "sv, acceptedLabels(q));
    }

    const auto calc = zel::calculate(Fields(texts).views, units);
    if (!calc.solved)
        return fault(zel::kRefusalText);
    const Shown shown = shownAfter(calc, texts);
    for (int i = 0; i < 4; ++i) {
        out.put(shown.texts[i]);
        out.put('\t');
        out.put(shown.units[i]);
        out.put(i == 3 ? '\n' : '\t');
    }
    return true;
}

int runBatch() {
    Output out(STDOUT_FILENO);
    std::vector<char> chunk(1 << 16);
    std::string partial; // a line that runs past the end of a chunk
    bool allSolved = true;
    auto line = [&](std::string_view text) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        allSolved &= runBatchLine(text, out);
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
    Output out(STDOUT_FILENO);
    for (const auto& s : zel::res::e96Strings()) {
        out.put(s.text);
        out.put('\n');
    }
    return out.flush() ? 0 : 2;
}

int printText(std::string_view text) {
    Output out(STDOUT_FILENO);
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
            const int unit = zel::findUnit(q, optarg);
            if (unit < 0)
                return usageError("unknown " + lowerName(q) + " unit \"" + optarg +
                                  "\"; accepted: " + acceptedLabels(q));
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
