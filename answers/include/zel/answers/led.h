// SPDX-License-Identifier: MIT
// The resistor of a string of LEDs as data, the same for the command line and the tools
// window: the part chosen, the current it lets through and the power it takes.
#pragma once

#include <span>
#include <string_view>

#include "zel/answers/parts.h"
#include "zel/answers/refusal.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"

namespace zel::answers {

inline constexpr int kMaxLedCount = 100;

// The smallest part at or above the resistance needed, for a supply, the LEDs' forward voltage
// and the current as typed, `count` LEDs in series; or why there is none.
struct LedChoice {
    Decimal ohms;
    Fraction current; // through the part, exactly
    Fraction wanted;  // the current asked for
    Fraction power;   // in the part, watts
    Refusal refusal;
    bool ok() const { return !refusal; }
};
LedChoice ledChoice(std::span<const std::string_view, 3> values, int count,
                    const PartsChoice& choice);

} // namespace zel::answers
