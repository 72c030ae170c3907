// SPDX-License-Identifier: MIT
// Resistor networks and voltage dividers for the command line: where the parts come from (a
// series within a range, or a stock file), and the lines of --combine and --divider.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zel/cli/options.h"
#include "zel/cli/output.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/networks.h"
#include "zel/resources/series.h"

namespace zel::cli {

// The default ranges of the parts.
inline constexpr std::string_view kCombineRange = "10..1M";
inline constexpr std::string_view kDividerRange = "1k..1M";
// The largest stock file read.
inline constexpr std::size_t kMaxStockBytes = 16u << 20;

// Where the parts come from: the values of `series` (E96 when none) within `range` (the tool's
// default when none), or those listed in the file `stock`.
struct PartsChoice {
    const res::Series* series = nullptr;
    std::optional<std::string_view> range;
    std::optional<std::string_view> stock;
};

// Why a tool put nothing: a usage error, or a file that cannot be read. Or, `partial`, what the
// lines put fall short of (a --within no pair meets): a note, and the status 1.
struct Refusal {
    std::string message; // empty when nothing was refused
    bool unreadable = false;
    bool partial = false;
    explicit operator bool() const { return !message.empty(); }
};

// What --combine and --divider take besides their values and the parts, as typed.
struct CombineOptions {
    std::optional<std::string_view> tolerance;
    bool every = false; // a line for each count, also after an exact one
};
struct DividerOptions {
    std::optional<std::string_view> tolerance, vinTolerance, load, within;
    int top = 0; // 0: not given
};

struct PartsOrRefusal {
    std::vector<Decimal> parts;
    Refusal refusal;
    bool ok() const { return !refusal; }
};

// The parts of `choice`, at most `limit` of them; `defaultRange` stands in for no range.
PartsOrRefusal choosePartsFor(const PartsChoice& choice, std::string_view defaultRange,
                              std::size_t limit);

// "1k + (2.2k | 4.7k)": the parts' short forms, joined by " + " and " | ", a member network in
// parentheses.
std::string networkText(const Network& network);

// The exact value rounded to six significant figures, in plain decimal: "767.442", "3200000".
Decimal sixFigures(const Fraction& value);

// (value − reference) / reference × 100 as "%+.4f%%" writes it: "+0.0000%", "-0.0123%", and
// "-0.0000%" for a value just below the reference. `reference` > 0.
std::string fourDecimalDeviation(const Fraction& value, const Fraction& reference);

// --parts: "1" to "4", or 0 for any other text.
int partsCount(std::string_view text);

// The lines of --combine TARGET, one for each count of parts from 1 to `count`, up to the
// first that is exactly TARGET (all of them with `every`):
//   K<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION[<TAB>MIN<TAB>MAX]
// MIN and MAX with a tolerance. Puts nothing and returns the reason when refused.
Refusal putCombine(std::string_view target, int count, const PartsChoice& choice, Output& out,
                   const CombineOptions& options = {});

// The lines of --divider VIN VOUT (see putDividerDesign in real_parts.h):
//   R1<TAB>OHMS<TAB>SHORT
//   R2<TAB>OHMS<TAB>SHORT
//   Vout<TAB>VOLTS<TAB>DEVIATION
//   Current<TAB>AMPS
//   Power R1<TAB>WATTS<TAB>RATING
//   Power R2<TAB>WATTS<TAB>RATING
// Puts nothing and returns the reason when refused.
Refusal putDivider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                   Output& out, const DividerOptions& options = {});

// A tool's lines on standard output, from the parts the request chooses, or its refusal on
// standard error; the exit status.
using PutTool = std::function<Refusal(const PartsChoice& choice, Output& out)>;
int runTool(const Request& request, const PutTool& put);

// The modes --combine and --divider: the lines on standard output, or the refusal on standard
// error; the exit status.
int runCombine(const Request& request);
int runDivider(const Request& request);

} // namespace zel::cli
