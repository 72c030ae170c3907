// SPDX-License-Identifier: MIT
// The command line, from one table of options. Each option names the modes it may stand in and
// has a handler that stores its values in the request; parsing checks every option against the
// table alike, picks the mode, and main() runs it (modes.h).
//   --volts 12 --resistance 2      Mode::Calculate, texts and units
//   --batch monday.tsv - -h        Mode::Help: --help or -h anywhere wins
//   --nearest 4k7 --series E24     Mode::Nearest, value and series
//   --decode -                     Mode::Decode, markings from standard input
//   --divider 3.3 0.8 --series E24 Mode::Divider, two values and a series
//   --led 5 2 20mA --count 2       Mode::Led, three values and a count
// Options may follow the operands, as with getopt; "--" ends the options. A long option may be
// shortened while it stays unambiguous, and its first value may be attached with '='.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/engine/solving.h"
#include "zel/resources/series.h"

namespace zel::cli {

// What a run does. Most modes are named by an option of their own (--batch); Calculate and
// Series are what their options do when given without one (--volts 12 ..., --series E12).
enum class Mode {
    Calculate,
    Series,
    Batch,
    E96,
    Nearest,
    Decode,
    Help,
    Version,
    Combine,
    Divider,
    Led,
    Eval,
    Bom,
    Labels,
    Count
};

// A set of modes.
class Modes {
public:
    constexpr Modes(std::initializer_list<Mode> modes) {
        for (const Mode m : modes)
            bits_ |= bit(m);
    }
    constexpr bool has(Mode m) const { return (bits_ & bit(m)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Modes operator&(Modes other) const { return Modes(bits_ & other.bits_); }
    constexpr Modes operator|(Modes other) const { return Modes(bits_ | other.bits_); }
    static constexpr Modes all() {
        return Modes((std::uint32_t{1} << static_cast<int>(Mode::Count)) - 1);
    }
    // The first in the enumeration's order; Mode::Count when the set is empty.
    constexpr Mode first() const {
        for (int m = 0; m < static_cast<int>(Mode::Count); ++m)
            if (has(static_cast<Mode>(m)))
                return static_cast<Mode>(m);
        return Mode::Count;
    }

private:
    constexpr explicit Modes(std::uint32_t bits) : bits_(bits) {}
    static constexpr std::uint32_t bit(Mode m) { return std::uint32_t{1} << static_cast<int>(m); }
    std::uint32_t bits_ = 0;
};

// Everything a run needs, as the options left it.
struct Request {
    Mode mode = Mode::Calculate;
    std::vector<std::string_view> operands; // files, for a mode that reads them
    // Calculate: the texts and the selected units, indexed by Quantity, and which units the
    // options gave.
    std::array<std::string_view, 4> texts{};
    Selections units = defaultUnits();
    std::array<bool, 4> unitsGiven{};
    // Nearest and Series; Decode's marking ("-" for a list on standard input); Combine's
    // target.
    std::string_view value;
    const res::Series* series = nullptr; // none given: E96 for --nearest
    // Combine and Divider: the voltages, the count of parts, and where the parts come from.
    std::string_view vin, vout;
    int parts = 3;
    bool partsGiven = false;
    // Labels: the sheet, a grid's label size and the file written.
    std::optional<std::string_view> sheet, labelSize, output;
    std::optional<std::string_view> range, stock;
    // Real parts, as typed (each tool reads its own): the parts' and the input's tolerance,
    // a load across R2, the bound on the worst case; how many pairs (1 when not given) and
    // LEDs; every count of parts.
    std::optional<std::string_view> tolerance, vinTolerance, load, within;
    int top = 0, count = 1;
    bool every = false;
    // The resistor tools' quantities with SI prefixes and units, as the tools window shows them.
    bool readable = false;
    // Led: VSUPPLY, VF and CURRENT. Eval's network is `value`.
    std::array<std::string_view, 3> led{};

    static Selections defaultUnits();
};

// An option as given: its name as the table has it, with "--" ("--volts", also when "--vo" or
// "-h" was typed), and its values.
struct GivenOption {
    std::string_view name;
    std::array<std::string_view, 3> values;
};

// Stores the values in the request. Returns the message of a usage error, or an empty text.
using OptionHandler = std::string (*)(Request& request, const GivenOption& given);

struct OptionSpec {
    const char* name; // without the dashes: "volts"
    char shortName;   // 'h' for -h; 0 for none
    // What its values are called in messages ("TEXT"; "VIN", "VOUT"): as many as it takes,
    // none to three. The first may be attached ("--volts=12"); the others are the next
    // arguments.
    std::array<std::string_view, 3> values;
    Modes modes;          // where it may stand
    bool namesMode;       // it chooses its mode, the only one in `modes`: --batch, --nearest
    OptionHandler handle; // nullptr when there is nothing to store

    std::size_t valueCount() const {
        return values[0].empty() ? 0 : values[1].empty() ? 1 : values[2].empty() ? 2 : 3;
    }
};

// The table, in the order --help lists the options.
std::span<const OptionSpec> options();

// A parsed command line: the request, or the message of the first usage error.
struct CommandLine {
    Request request;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads argv[1] to argv[argc - 1]. The texts in the request point into argv, which getopt may
// reorder; argv must outlive the request.
CommandLine parseCommandLine(int argc, char** argv);

} // namespace zel::cli
