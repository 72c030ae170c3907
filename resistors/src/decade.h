// SPDX-License-Identifier: MIT
// A value of one series decade as the series writes it, for the readers of SeriesDecade.
#pragma once

#include <optional>
#include <string_view>

#include "zel/resistors/decimal.h"

namespace zel::detail {

// A plain decimal in [1, 10), such as "4.75"; no value for any other text.
inline std::optional<Decimal> parseDecadeValue(std::string_view text) {
    std::optional<Decimal> value = parsePlainDecimal(text);
    if (value && (value->isZero() || value->magnitude() != 0))
        return std::nullopt;
    return value;
}

} // namespace zel::detail
