// SPDX-License-Identifier: MIT
// zelcalc-cli: the calculator's Calculate from a terminal or a script, and standard resistor
// values.
//   single: options give the fields' texts and units; four lines NAME<TAB>TEXT<TAB>UNIT.
//   --batch: files or stdin to stdout, a line of eight tab-separated columns in, one line out.
//   --nearest, --series: the standard values around a resistance; a series' decade.
#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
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
#include "zel/cli/resistors.h"
#include "zel/cli/utf8.h"
#include "zel/resources/program.h"
#include "zel/resources/version.h"

namespace {

using zel::Quantity;
using namespace std::string_view_literals;

constexpr auto kUsageText =
    R"(Usage: zelcalc-cli [--volts TEXT] [--volts-unit LABEL] [--current TEXT] [--current-unit LABEL]
                   [--resistance TEXT] [--resistance-unit LABEL] [--power TEXT] [--power-unit LABEL]
       zelcalc-cli --nearest VALUE [--series NAME]
       zelcalc-cli --series NAME
       zelcalc-cli --batch [FILE...]
       zelcalc-cli --e96 | -h | --help | -V | --version

Ohm's law: enter exactly two of the four quantities; the other two are worked out from
V = I*R and P = V*I and shown in the unit that keeps the number readable, with four decimals.
Prints four lines, NAME<TAB>TEXT<TAB>UNIT, for Volts, Current, Resistance and Power.

  --volts TEXT, --current TEXT, --resistance TEXT, --power TEXT
      What is typed into the field, read as the calculator reads it: its first 18
      characters, as a decimal number ("12", "-4.7", "1.5e3"). Text that does not begin with
      a number, "0" and an option left out are unknown. No tabs, line breaks or other
      control characters.
        zelcalc-cli --volts 12 --resistance 2
  --volts-unit LABEL, --current-unit LABEL, --resistance-unit LABEL, --power-unit LABEL
      The unit selected in the field's list (an ASCII 'u' or a Greek 'μ' may stand for 'µ'):
        volts       KV  V (default)  mV  µV
        current     A (default)  mA  µA  nA
        resistance  x10E0  x10E1  x10E2  x10E3(K) (default)  x10E4  x10E5  x10E6(M)
        power       KW  W (default)  mW  µW
        zelcalc-cli --current 20 --current-unit mA --power 0.5 --power-unit W

Standard resistor values:

  --nearest VALUE
      The standard values nearest to a resistance of VALUE ohms, in the series of --series:
        Nearest<TAB>OHMS<TAB>SHORT<TAB>DEVIATION   the closer of Below and Above
        Below<TAB>OHMS<TAB>SHORT<TAB>DEVIATION     the largest standard value <= VALUE
        Above<TAB>OHMS<TAB>SHORT<TAB>DEVIATION     the smallest standard value >= VALUE
        Bands<TAB>COLOURS                          Nearest's colour code, when it has one
      VALUE is a number ("4700", "4.7e3"), with a multiplier letter ("4.7k") or with the
      letter in place of the point ("4k7", "R47", "2M2"), then optionally "Ω" or "ohm": L
      milli, R or r one, K or k kilo, M mega, G giga, T tera. One space may stand before the
      letter or the unit ("4.75 kΩ", "10k ohm"). A lower-case m is refused: write L for
      milliohms or M for megohms.
        zelcalc-cli --nearest 4k7 --series E24
  --series NAME
      E3, E6, E12, E24, E48, E96 (the default) or E192, in upper or lower case: the series
      for --nearest, or on its own, its values from 1 to 10, one a line.
        zelcalc-cli --series e12

  --batch [FILE...]
      Reads the files in order, or standard input when there are none or for "-": lines of
      eight tab-separated columns (volts text, volts unit, current text, current unit,
      resistance text, resistance unit, power text, power unit; an empty unit column is the
      default unit). Each line gives one line out as soon as it has been read: the eight
      columns as the calculator shows them afterwards, or the columns as given and a ninth
      naming the fault.
        printf '12\tV\t\t\t2\t\t\t\n' | zelcalc-cli --batch
  --e96
      The 96 standard 1 % resistor values of the calculator's list, one a line.
        zelcalc-cli --e96
  -h, --help
      This text.
        zelcalc-cli -h
  -V, --version
      The program's name and version.
        zelcalc-cli -V

Exit status: 0 success; 1 not exactly two known entries (or, with --batch, any line that
failed); 2 a usage error, a VALUE that is not a resistance, a file that cannot be opened, or
an input/output error.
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

// Batch lines from one input after another into one output. Output waits in the buffer while
// more input is at hand, and is written as soon as reading would wait: an answer follows each
// line that has arrived, and a file still goes out in large writes.
class Batch {
public:
    // Reads `fd` to its end; false, after saying so, when it cannot be read.
    bool read(int fd, std::string_view name) {
        std::string partial; // a line that runs past the end of a chunk
        for (;;) {
            if (!out_.pending().empty() && !inputWaiting(fd))
                out_.flush();
            const ssize_t n = ::read(fd, chunk_.data(), chunk_.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int error = errno;
                out_.flush();
                std::fprintf(stderr, "zelcalc-cli: cannot read %.*s: %s\n",
                             static_cast<int>(name.size()), name.data(), std::strerror(error));
                return false;
            }
            if (n == 0)
                break;
            std::string_view rest(chunk_.data(), static_cast<std::size_t>(n));
            for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
                if (partial.empty()) {
                    line(rest.substr(0, newline));
                } else {
                    partial.append(rest.substr(0, newline));
                    line(partial);
                    partial.clear();
                }
                rest.remove_prefix(newline + 1);
                if (out_.failed())
                    return false;
            }
            partial.append(rest);
        }
        if (!partial.empty())
            line(partial);
        return !out_.failed();
    }

    // Writes what is pending, before anything that may wait, and at the end.
    bool flush() { return out_.flush(); }
    bool allSolved() const { return allSolved_; }

private:
    static bool inputWaiting(int fd) {
        pollfd ready{fd, POLLIN, 0};
        return ::poll(&ready, 1, 0) == 1;
    }

    void line(std::string_view text) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        allSolved_ &= zel::cli::putBatchLine(text, out_, scratch_);
    }

    zel::cli::FileOutput out_{STDOUT_FILENO};
    zel::Calculation scratch_;
    std::vector<char> chunk_ = std::vector<char>(1 << 16);
    bool allSolved_ = true;
};

// `files` in order, "-" being standard input; standard input alone when there are none.
int runBatch(const std::vector<std::string_view>& files) {
    Batch batch;
    if (files.empty() && !batch.read(STDIN_FILENO, "the input"))
        return 2;
    for (const std::string_view file : files) {
        if (file == "-") {
            if (!batch.read(STDIN_FILENO, "the input"))
                return 2;
            continue;
        }
        const std::string path(file);
        const std::string quotedName = "'" + path + "'";
        batch.flush(); // opening a named pipe waits for its writer
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "zelcalc-cli: cannot open %s: %s\n", quotedName.c_str(),
                         std::strerror(errno));
            return 2;
        }
        const bool read = batch.read(fd, quotedName);
        ::close(fd);
        if (!read)
            return 2;
    }
    if (!batch.flush())
        return 2;
    return batch.allSolved() ? 0 : 1;
}

int printE96() {
    zel::cli::FileOutput out(STDOUT_FILENO);
    for (const auto& s : zel::res::e96Strings()) {
        out.put(s.text);
        out.put('\n');
    }
    return out.flush() ? 0 : 2;
}

int printSeries(const zel::res::Series& series) {
    zel::cli::FileOutput out(STDOUT_FILENO);
    zel::cli::putSeries(series, out);
    return out.flush() ? 0 : 2;
}

int printNearest(std::string_view value, const zel::res::Series& series) {
    zel::cli::FileOutput out(STDOUT_FILENO);
    const std::string refusal = zel::cli::putNearest(value, series, out);
    if (!refusal.empty())
        return usageError(refusal);
    return out.flush() ? 0 : 2;
}

int printText(std::string_view text) {
    zel::cli::FileOutput out(STDOUT_FILENO);
    out.put(text);
    return out.flush() ? 0 : 2;
}

// A TEXT or VALUE must be UTF-8 and hold no control character: either would garble the lines
// and columns of the output, or of the message that names it. The empty text when it is fine.
std::string faultOfValue(std::string_view option, std::string_view value) {
    const std::string name = "the value of '" + std::string(option) + "'";
    if (!zel::cli::isValidUtf8(value))
        return name + " is not valid UTF-8";
    if (zel::cli::hasControlCharacter(value))
        return name + " holds a tab, a line break or another control character";
    return {};
}

enum Option {
    kText = 0x100,
    kUnit = 0x200,
    kBatch = 0x300,
    kE96,
    kNearest,
    kSeries,
    kHelp = 'h',
    kVersion = 'V',
};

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
        {"nearest", required_argument, nullptr, kNearest},
        {"series", required_argument, nullptr, kSeries},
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
    int mode = 0; // 0: a single calculation, else kBatch, kE96, kNearest, kHelp or kVersion
    bool fieldOptions = false;
    std::string_view nearestValue;
    const zel::res::Series* series = nullptr; // E96 unless --series says otherwise

    opterr = 0;
    for (;;) {
        const int previous = optind;
        int index = -1;
        const int c = getopt_long(argc, argv, "+:hV", options, &index);
        if (c == -1)
            break;
        const char* given = argv[previous];
        // The option's own name, not what was typed: "--volts=…" carries its value along.
        const std::string name = index >= 0 ? std::string("--") + options[index].name : given;
        if (c == '?')
            return usageError(std::string("unknown option '") + given + "'");
        if (c == ':')
            return usageError("option '" + name + "' needs a value");
        if (c >= kText && c < kText + 4) {
            if (const std::string fault = faultOfValue(name, optarg); !fault.empty())
                return usageError(fault);
            texts[c - kText] = optarg;
            fieldOptions = true;
        } else if (c >= kUnit && c < kUnit + 4) {
            const auto q = static_cast<Quantity>(c - kUnit);
            const int unit = zel::cli::unitFromLabel(q, optarg, false);
            if (unit < 0)
                return usageError("unknown " + lowerName(q) + " unit \"" + optarg +
                                  "\"; accepted: " + zel::cli::acceptedLabels(q));
            units[c - kUnit] = unit;
            fieldOptions = true;
        } else if (c == kSeries) {
            series = zel::res::findSeries(optarg);
            if (!series)
                return usageError(std::string("unknown series \"") + optarg + "\"; accepted: " +
                                  zel::cli::seriesNames() + ", in upper or lower case");
        } else if (mode != 0 && mode != c) {
            return usageError("--batch, --e96, --nearest, --help and --version go alone");
        } else {
            if (c == kNearest) {
                if (const std::string fault = faultOfValue(name, optarg); !fault.empty())
                    return usageError(fault);
                nearestValue = optarg;
            }
            mode = c;
        }
    }
    std::vector<std::string_view> files(argv + optind, argv + argc);
    if (!files.empty() && mode != kBatch)
        return usageError(std::string("unexpected argument '") + argv[optind] + "'");
    if (fieldOptions && (mode != 0 || series))
        return usageError("field options do not go with --batch, --e96, --nearest, --series, "
                          "--help or --version");
    if (series && mode != 0 && mode != kNearest)
        return usageError("--series goes alone or with --nearest");

    switch (mode) {
    case kBatch:
        return runBatch(files);
    case kE96:
        return printE96();
    case kNearest:
        return printNearest(nearestValue, series ? *series : *zel::res::findSeries("E96"));
    case kHelp:
        return printText(kUsageText);
    case kVersion:
        return printText("zelcalc-cli (Zel Calculator) " + std::string(zel::res::kReleaseVersion) +
                         "\n");
    default:
        return series ? printSeries(*series) : runSingle(texts, units);
    }
}
