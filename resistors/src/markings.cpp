// SPDX-License-Identifier: MIT
#include "zel/resistors/markings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zel {
namespace {

constexpr std::string_view kDigitColours[] = {"black", "brown", "red",    "orange", "yellow",
                                              "green", "blue",  "violet", "grey",   "white"};
// Multipliers 10^-3 to 10^-1, then 10^0 to 10^9 as the digits.
constexpr std::string_view kSubunitColours[] = {"pink", "silver", "gold"};

std::optional<std::string_view> toleranceColour(int permille) {
    switch (permille) {
    case 100:
        return "silver";
    case 50:
        return "gold";
    case 20:
        return "red";
    case 10:
        return "brown";
    case 5:
        return "green";
    default:
        return std::nullopt; // 20 % has no band; other tolerances are not ours to code
    }
}

} // namespace

std::vector<std::string_view> colourBands(const Decimal& standard, int figures,
                                          int tolerancePermille) {
    if (standard.isZero() || figures < 1 || standard.digits().size() > std::size_t(figures))
        return {};
    const std::string digits =
        standard.digits() + std::string(figures - standard.digits().size(), '0');
    const std::int64_t multiplier =
        standard.exponent() - static_cast<std::int64_t>(digits.size() - standard.digits().size());
    if (multiplier < -3 || multiplier > 9)
        return {};
    std::vector<std::string_view> bands;
    for (const char d : digits)
        bands.push_back(kDigitColours[d - '0']);
    bands.push_back(multiplier < 0 ? kSubunitColours[multiplier + 3] : kDigitColours[multiplier]);
    if (const auto tolerance = toleranceColour(tolerancePermille))
        bands.push_back(*tolerance);
    return bands;
}

} // namespace zel
