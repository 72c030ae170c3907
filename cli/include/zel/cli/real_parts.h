// SPDX-License-Identifier: MIT
// The tools for real parts on the command line: the LED resistor and the value of a written
// network.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zel/answers/real_parts.h"
#include "zel/cli/networks.h"
#include "zel/cli/output.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/divider_design.h"
#include "zel/resistors/natural.h"

namespace zel::cli {

// The shared answers of the tools for real parts, under the CLI's names.
using answers::kMaxLedCount;
using answers::kMaxTopPairs;
using answers::powerText;
using answers::toleranceFor;
using answers::ToleranceOrRefusal;

// The lines of --led VSUPPLY VF CURRENT (answers::ledLines). Puts nothing and returns the
// reason when refused.
Refusal putLed(std::span<const std::string_view, 3> values, int count, const PartsChoice& choice,
               Output& out);

// The lines of --eval NETWORK: Value<TAB>OHMS<TAB>SHORT, then Min and Max with a tolerance.
Refusal putEval(std::string_view network, std::optional<std::string_view> tolerance, Output& out);

} // namespace zel::cli
