// SPDX-License-Identifier: MIT
// The voltage divider of real parts as data, the same for the command line and the tools
// window: the pair to use or the best few ranked, each with its output, worst case, current
// and the power in each part.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "zel/answers/parts.h"
#include "zel/answers/refusal.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/divider_design.h"
#include "zel/resistors/natural.h"

namespace zel::answers {

inline constexpr int kMaxTopPairs = kMaxTop;

// What the divider tool takes besides its voltages and the parts, as typed.
struct DividerOptions {
    std::optional<std::string_view> tolerance, vinTolerance, load, within;
    int top = 0; // how many pairs, ranked; 0: the one pair to use
};

// The divider nearest VOUT from VIN, or the `top` best ranked. The first pair is the one to
// use, also when ranked. A `within` no pair meets gives the pairs closest in the worst case
// and a partial refusal (a note, of Input::Within).
struct DividerAnswer {
    Fraction wanted;     // VOUT, exactly
    bool loaded = false; // a load across R2: each pair's output without it too
    bool ranked = false; // asked for `top` pairs
    std::vector<DividerPair> pairs;
    // The pair that would come first had the stock held two of its one value (R1 = R2), and
    // how many it holds.
    std::optional<DividerPair> ruledOut;
    std::uint64_t ruledOutHeld = 0;
    Refusal refusal;
    bool ok() const { return !refusal || refusal.partial(); }
};
DividerAnswer dividerAnswer(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                            const DividerOptions& options = {});

} // namespace zel::answers
