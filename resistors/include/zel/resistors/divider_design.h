// SPDX-License-Identifier: MIT
// A voltage divider of real parts: with their tolerance and drift (the exact worst case), a load
// across R2, a bound on the worst case, a window on its current, the best few pairs ranked (one
// a distinct output), and the power each part takes. The same search sets a regulator's
// feedback pair and an amplifier's gain: each a circuit whose output is monotonic in each part.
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
#include "zel/resistors/networks.h"
#include "zel/resistors/real_parts.h"

namespace zel {

// What the pair sets. R1 is the top or feedback part, R2 the bottom or input part.
enum class Circuit {
    Divider,      // vin × R2 / (R1 + R2), R2 with the load across it
    Feedback,     // a regulator's feedback pin: Vref × (R1 + R2) / R2 + Ipin × R1
    AdjustPin,    // an adjust pin (LM317): Vref × (R1 + R2) / R1 + Ipin × R2
    NonInverting, // an amplifier's gain 1 + R1 / R2
    Inverting,    // R1 / R2
};

// Whether the pair sets an amplifier's gain, which has no unit, rather than a voltage.
inline bool isGain(Circuit c) {
    return c == Circuit::NonInverting || c == Circuit::Inverting;
}

struct DividerQuery {
    // Divider: VIN and VOUT, 0 < vout < vin. Regulator: VREF and VOUT, vout > vin. Amplifier:
    // 1 and the gain (above 1 when not inverting).
    Decimal vin, vout;
    std::optional<Decimal> tolerance;    // the parts', in percent, below 100
    std::optional<Decimal> vinTolerance; // the input's or the reference's, in percent, below 100
    std::optional<Decimal> load;         // ohms across R2, > 0 (a divider's)
    std::optional<Decimal> within;       // the worst case must stay within ±this % of vout
    int top = 1;                         // how many pairs, 1 to kMaxTop
    Circuit circuit = Circuit::Divider;
    std::optional<Decimal> loadTolerance{}; // the load's, in percent, below 100
    Decimal pinLow{}, pinHigh{};            // a regulator pin's current in amperes; nominal between
    std::optional<Fraction> drift{};        // how far a part may drift either way, below one
    // The current at nominal, in amperes, within [low, high]: a divider's VIN / (R1 + R2)
    // without its load, a regulator's through R1.
    std::optional<Decimal> currentLow{}, currentHigh{};
    int positionParts = 1; // 1, or 2: each position one part or two in series or in parallel
};

inline constexpr int kMaxTop = 20;

struct DividerPair {
    Decimal r1, r2;              // a position of two parts: its value to six figures
    Network net1, net2;          // each position, one part or two
    Fraction vout;               // at vin, with the load if any, exactly (the gain, the output)
    Fraction voutOpen;           // the same without the load
    Fraction current;            // drawn from the input; a regulator's through R1
    std::optional<Bounds> worst; // with a tolerance or drift: the output at the corners
    Fraction powerR1, powerR2;   // watts, at vin
};

struct DividerDesign {
    // Nearest first: by |vout − wanted|, then the fewest parts, then the smallest R1 + R2, then
    // the smallest R1; one pair for each distinct output, the first of it in that order.
    // When no pair meets `within`, the pairs whose worst case comes closest to the wanted
    // output instead (the larger of its distances below and above), ranked the same way.
    // With a current window no pair meets, the pairs as if there were none.
    std::vector<DividerPair> pairs;
    bool withinMet = true, currentMet = true;
};

// The best `query.top` pairs of `parts` (as nearestDivider takes them; at most kMaxPairedParts
// for positions of two). `within` needs a tolerance or drift; std::invalid_argument for that and
// for values outside those stated above. `held`, when not empty, says how many of each part
// there are: no pair uses a part more often (R1 = R2 needs two).
DividerDesign designDivider(std::span<const Decimal> parts, const DividerQuery& query,
                            std::span<const std::uint64_t> held = {});

// One pair's answer, as designDivider gives it.
DividerPair dividerPair(const Decimal& r1, const Decimal& r2, const DividerQuery& query);
DividerPair dividerPair(const Network& r1, const Network& r2, const DividerQuery& query);

} // namespace zel
