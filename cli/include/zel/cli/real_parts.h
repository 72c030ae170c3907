// SPDX-License-Identifier: MIT
// The tools for real parts on the command line: the tolerance a request gives its parts, the
// lines of a divider of real parts, the LED resistor, and the value of a written network.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zel/cli/networks.h"
#include "zel/cli/options.h"
#include "zel/cli/output.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/divider_design.h"
#include "zel/resistors/natural.h"

namespace zel::cli {

inline constexpr int kMaxTopPairs = kMaxTop;
inline constexpr int kMaxLedCount = 100;

struct ToleranceOrRefusal {
    std::optional<Decimal> percent; // none: the parts are ideal
    Refusal refusal;
};

// --tolerance PCT when given, else the series' own (E96 when the choice names none); none for
// a stock and for E3.
ToleranceOrRefusal toleranceFor(std::optional<std::string_view> given, const PartsChoice& choice);

// "WATTS<TAB>RATING": the dissipation to six figures and the rating to buy.
std::string powerText(const Fraction& watts);

// The lines of --divider for `in` to `wanted` volts from `parts`, as the manual names them:
//   R1, R2, Vout, Vout open (with a load), Vout min and Vout max (with a tolerance), Current,
//   Power R1, Power R2; or with --top one line a pair:
//   RANK<TAB>R1<TAB>R2<TAB>VOUT<TAB>DEVIATION[<TAB>MIN<TAB>MAX]
// A --within no pair meets puts the closest pair's lines and returns a note (status 1).
Refusal putDividerDesign(std::span<const Decimal> parts, const Decimal& in, const Decimal& wanted,
                         const PartsChoice& choice, const DividerOptions& options, Output& out);

// The lines of --led VSUPPLY VF CURRENT:
//   Resistor<TAB>OHMS<TAB>SHORT
//   Current<TAB>AMPS<TAB>DEVIATION
//   Power<TAB>WATTS<TAB>RATING
Refusal putLed(std::span<const std::string_view, 3> values, int count, const PartsChoice& choice,
               Output& out);

// The lines of --eval NETWORK: Value<TAB>OHMS<TAB>SHORT, then Min and Max with a tolerance.
Refusal putEval(std::string_view network, std::optional<std::string_view> tolerance, Output& out);

int runLed(const Request& request);
int runEval(const Request& request);

} // namespace zel::cli
