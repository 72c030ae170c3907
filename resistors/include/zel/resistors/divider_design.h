// SPDX-License-Identifier: MIT
// A voltage divider of real parts: with their tolerance (the exact worst case), a load across
// R2, a bound on the worst case, the best few pairs ranked, and the power each part takes.
//
// The search ranks every R1 with the R2s either side of the wanted ratio in doubles, keeps
// every pair that doubles cannot tell from the best, and ranks those on exact fractions.
// Vout = Vin × R / (R1 + R) with R = R2 | load rises with R2 and falls with R1, so the worst
// case is at two corners: R1 high with R2 low (and Vin low) for the least output, R1 low with
// R2 high (and Vin high) for the most.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/real_parts.h"

namespace zel {

struct DividerQuery {
    Decimal vin, vout;                   // 0 < vout < vin
    std::optional<Decimal> tolerance;    // the parts', in percent, below 100
    std::optional<Decimal> vinTolerance; // the input's, in percent, below 100
    std::optional<Decimal> load;         // ohms across R2, > 0
    std::optional<Decimal> within;       // the worst case must stay within ±this % of vout
    int top = 1;                         // how many pairs, 1 to kMaxTop
};

inline constexpr int kMaxTop = 20;

struct DividerPair {
    Decimal r1, r2;
    Fraction vout;               // at vin, with the load if any, exactly
    Fraction voutOpen;           // the same without the load
    Fraction current;            // drawn from the input
    std::optional<Bounds> worst; // with a tolerance: the output at the corners
    Fraction powerR1, powerR2;   // watts, at vin
};

struct DividerDesign {
    // Nearest first: by |vout − wanted|, then the smallest R1 + R2, then the smallest R1.
    // When no pair meets `within`, the pairs whose worst case comes closest to the wanted
    // output instead (the larger of its distances below and above), ranked the same way.
    std::vector<DividerPair> pairs;
    bool withinMet = true;
};

// The best `query.top` pairs of `parts` (as nearestDivider takes them). `within` needs a
// tolerance; std::invalid_argument for that and for values outside those stated above.
// `held`, when not empty, says how many of each part there are: R1 = R2 needs two.
DividerDesign designDivider(std::span<const Decimal> parts, const DividerQuery& query,
                            std::span<const std::uint64_t> held = {});

// One pair's answer, as designDivider gives it.
DividerPair dividerPair(const Decimal& r1, const Decimal& r2, const DividerQuery& query);

} // namespace zel
