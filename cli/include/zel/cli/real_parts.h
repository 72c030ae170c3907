// SPDX-License-Identifier: MIT
// The tools for real parts on the command line: the LED resistor and the value of a written
// network.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "zel/answers/led.h"
#include "zel/answers/refusal.h"
#include "zel/cli/networks.h"
#include "zel/cli/output.h"

namespace zel::cli {

// The lines of --led VSUPPLY VF CURRENT (answers::ledChoice). Puts nothing and returns the
// reason when refused.
answers::Refusal putLed(std::span<const std::string_view, 3> values, int count,
                        const PartsOptions& parts, Output& out, Numbers numbers = Numbers::Plain);

// The lines of --eval NETWORK (answers::networkValue): Value<TAB>OHMS<TAB>SHORT, then Min and
// Max with a tolerance.
answers::Refusal putEval(std::string_view network, std::optional<std::string_view> tolerance,
                         Output& out, Numbers numbers = Numbers::Plain);

} // namespace zel::cli
