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

// What the divider, regulator and amplifier tools take besides their values and the parts, as
// typed. vinTolerance is the regulator's reference's; load and loadTolerance are the divider's;
// pinCurrent ("50u" or "LOW..HIGH") the regulator's; current ("LOW..HIGH") the divider's and
// the regulator's.
struct DividerOptions {
    std::optional<std::string_view> tolerance, vinTolerance, load, within;
    int top = 0; // how many pairs, ranked; 0: the one pair to use
    std::optional<std::string_view> current{}, loadTolerance{}, pinCurrent{}, tempco{},
        temperature{};
    int parts = 1; // of each position: 1, or 2 in series or in parallel
};

// The divider nearest VOUT from VIN, or the `top` best ranked. The first pair is the one to
// use, also when ranked. A `within` no pair meets gives the pairs closest in the worst case
// and a partial refusal (a note, of Input::Within).
struct DividerAnswer {
    Circuit circuit = Circuit::Divider;
    Fraction wanted;     // VOUT (the gain), exactly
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

// A regulator's feedback pair for VOUT from its reference VREF: at a feedback pin (the
// reference across R2, the pin's current through R1) or at an adjust pin (the reference across
// R1, the pin's current out through R2). A current window no pair meets gives the pairs without
// it and a partial refusal (of Input::CurrentWindow), as does the divider's.
DividerAnswer regulatorAnswer(std::string_view vout, std::string_view vref, bool adjustPin,
                              const PartsChoice& choice, const DividerOptions& options = {});

// An amplifier's pair for GAIN: non-inverting 1 + R1/R2, or inverting R1/R2 (R1 the feedback
// part).
DividerAnswer gainAnswer(std::string_view gain, bool inverting, const PartsChoice& choice,
                         const DividerOptions& options = {});

} // namespace zel::answers
