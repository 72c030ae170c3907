// SPDX-License-Identifier: MIT
// Resistor networks as data, the same for the command line and the tools window: the networks
// nearest a wanted resistance, and the value of a written network.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/answers/parts.h"
#include "zel/answers/refusal.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/networks.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {

// "1k + (2.2k | 4.7k)": the parts' short forms, joined by " + " and " | ", a member network in
// parentheses.
std::string networkText(const Network& network);

// --parts: "1" to "4", or 0 for any other text.
int partsCount(std::string_view text);

// What the network tool takes besides its target, the count and the parts, as typed.
struct CombineOptions {
    std::optional<std::string_view> tolerance;
    bool every = false; // a network for each count, also after an exact one
    std::optional<std::string_view> tempco{}, temperature{}; // the parts' drift, as for a divider
};

// A network and, with a tolerance, its value at the corners (series and parallel values rise
// with every part: the corners are all low, all high).
// A part a network takes more often than the stock holds.
struct Shortage {
    Decimal part;
    std::size_t needs = 0;
    std::uint64_t held = 0;
};

// "needs 2 of 10k, 1 held", as the Limited lines of both front ends say it.
std::string shortageText(const Decimal& part, std::size_t needs, std::uint64_t held);

// A nearer network the stock's counts ruled out, and the parts it lacks.
struct RuledOut {
    Network network;
    std::vector<Shortage> shortages;
};

struct CombinedNetwork {
    Network network;
    std::optional<Bounds> bounds;
    std::optional<RuledOut> ruledOut; // when a count kept a nearer network out
};

// The parts of `network` that it takes more often than `held` (one count a part of `parts`).
std::vector<Shortage> shortagesOf(const Network& network, std::span<const Decimal> parts,
                                  std::span<const std::uint64_t> held);

// The networks nearest the target, one for each count of parts from 1, up to the first that is
// exactly the target (all of them with `every`), and with a stock's counts up to the last count
// that the stock has parts for; or why there are none.
struct CombineAnswer {
    Fraction target; // ohms, exactly
    std::vector<CombinedNetwork> networks;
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

// The value of a written network ("1k + (2k2 | 4k7)"), exactly, and with a tolerance its
// value at the corners; or why the text is no network (of Input::Network) or the tolerance
// cannot be read (Input::Tolerance).
struct NetworkValue {
    Fraction ohms;
    std::optional<Bounds> bounds;
    Refusal refusal;
    bool ok() const { return !refusal; }
};
NetworkValue networkValue(std::string_view network, std::optional<std::string_view> tolerance);

} // namespace zel::answers
