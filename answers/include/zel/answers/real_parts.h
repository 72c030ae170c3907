// SPDX-License-Identifier: MIT
// The answers of the tools for real parts as texts, the same for the command line and the tools
// window: the tolerance a request gives its parts, the lines of a divider of real parts and of
// the LED resistor.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/answers/networks.h"
#include "zel/answers/standard.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/divider_design.h"
#include "zel/resistors/natural.h"

namespace zel::answers {

inline constexpr int kMaxTopPairs = kMaxTop;
inline constexpr int kMaxLedCount = 100;

struct ToleranceOrRefusal {
    std::optional<Decimal> percent; // none: the parts are ideal
    Refusal refusal;
};

// The tolerance given (--tolerance PCT) when given, else the series' own (E96 when the choice
// names none); none for a stock and for E3.
ToleranceOrRefusal toleranceFor(std::optional<std::string_view> given, const PartsChoice& choice);

// "WATTS<TAB>RATING": the dissipation to six figures and the rating to buy.
std::string powerText(const Fraction& watts);

// The lines of a divider for `in` to `wanted` volts from `parts`:
//   R1, R2, Vout, Vout open (with a load), Vout min and Vout max (with a tolerance), Current,
//   Power R1, Power R2; or with `top` one line a pair:
//   RANK<TAB>R1<TAB>R2<TAB>VOUT<TAB>DEVIATION[<TAB>MIN<TAB>MAX]
// A `within` no pair meets gives the closest pair's lines and a partial refusal (a note).
struct DividerDesignAnswer {
    std::vector<DividerPair> pairs;
    std::string lines;
    Refusal refusal;
};
DividerDesignAnswer dividerDesign(std::span<const Decimal> parts, const Decimal& in,
                                  const Decimal& wanted, const PartsChoice& choice,
                                  const DividerOptions& options);

// The lines of the LED resistor for a supply, the LEDs' forward voltage and the current, as
// typed, `count` LEDs in series:
//   Resistor<TAB>OHMS<TAB>SHORT
//   Current<TAB>AMPS<TAB>DEVIATION
//   Power<TAB>WATTS<TAB>RATING
// or the reason.
struct LedLines {
    std::string lines;
    Refusal refusal;
    bool ok() const { return !refusal; }
};
LedLines ledLines(std::span<const std::string_view, 3> values, int count,
                  const PartsChoice& choice);

} // namespace zel::answers
