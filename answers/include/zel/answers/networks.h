// SPDX-License-Identifier: MIT
// Resistor networks and voltage dividers as texts, the same for the command line and the tools
// window: where the parts come from (a series within a range, or a stock file), and the lines
// of the network and divider tools.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zel/resistors/decimal.h"
#include "zel/resistors/divider_design.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/networks.h"
#include "zel/resources/series.h"

namespace zel::answers {

// The default ranges of the parts.
inline constexpr std::string_view kCombineRange = "10..1M";
inline constexpr std::string_view kDividerRange = "1k..1M";
// Why a search of many parts was given up: it needed more memory than the process may have.
inline constexpr std::string_view kSearchOutOfMemory =
    "the search needs more memory than it may have; try it with fewer parts";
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

// What the network and divider tools take besides their values and the parts, as typed.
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

// --parts: "1" to "4", or 0 for any other text.
int partsCount(std::string_view text);

// The networks nearest TARGET, one for each count of parts from 1 to `count`, up to the first
// that is exactly TARGET (all of them with `every`), and their lines:
//   K<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION[<TAB>MIN<TAB>MAX]
// MIN and MAX with a tolerance; or the reason when refused.
struct CombineAnswer {
    std::vector<Network> networks;
    std::string lines;
    Refusal refusal;
    bool ok() const { return !refusal; }
};
CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options = {});

// The search of the last parts, kept for the next answer from the same parts: a window that
// answers every keystroke makes the table of pairs once, not once a keystroke.
struct SearchCache {
    std::vector<Decimal> parts;
    std::unique_ptr<NetworkSearch> search;
};
CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options, SearchCache& cache);

// The divider nearest VOUT from VIN (or the pairs of --top), and their lines (see
// dividerDesign in real_parts.h):
//   R1<TAB>OHMS<TAB>SHORT
//   R2<TAB>OHMS<TAB>SHORT
//   Vout<TAB>VOLTS<TAB>DEVIATION
//   Current<TAB>AMPS
//   Power R1<TAB>WATTS<TAB>RATING
//   Power R2<TAB>WATTS<TAB>RATING
// or the reason when refused. A partial refusal comes with lines.
struct DividerAnswer {
    std::vector<DividerPair> pairs; // the first is the one to use
    std::string lines;
    Refusal refusal;
    bool ok() const { return !refusal || refusal.partial; }
};
DividerAnswer dividerAnswer(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                            const DividerOptions& options = {});

} // namespace zel::answers
