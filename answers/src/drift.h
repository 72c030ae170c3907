// SPDX-License-Identifier: MIT
// A part's drift over a range of temperatures, from --tempco PPM and --temperature LOW..HIGH.
#pragma once

#include <optional>
#include <string_view>

#include "zel/answers/refusal.h"
#include "zel/resistors/natural.h"

namespace zel::answers {

// The most a part may drift either way from its value at 25 °C, a fraction of it: PPM × 10^-6 ×
// the largest |T − 25| of the range; none for neither or a drift of zero. Each needs the other.
// Sets `refusal` (when it is empty) for what cannot be read.
std::optional<Fraction> readDrift(std::optional<std::string_view> tempco,
                                  std::optional<std::string_view> temperature, Refusal& refusal);

} // namespace zel::answers
