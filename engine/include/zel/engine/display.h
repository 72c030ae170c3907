// SPDX-License-Identifier: MIT
// Showing a result: picking its unit by fixed bands, rescaling, and writing four decimals.
#pragma once

#include <cstddef>
#include <string_view>

#include "zel/engine/units.h"

namespace zel {

struct Shown {
    int unitIndex; // the unit the display selects
    double value;  // the result expressed in that unit
};

Shown autoRange(Quantity q, double base);

inline constexpr std::string_view kPositiveInfinityText = "Infinity";
inline constexpr std::string_view kNegativeInfinityText = "-Infinity";
inline constexpr std::string_view kNotANumberText = "Undefined";

// The text of a shown value: fixed point with four decimals (as "%4.4f" in the C locale) for a
// finite value, whatever its length; one of the three texts above otherwise.
class DisplayText {
public:
    // The longest fixed-point double: sign, 309 digits, point, four decimals.
    static constexpr std::size_t kMaxLength = 315;

    DisplayText() { buffer_[0] = '\0'; } // empty; the rest of the buffer is written on use
    explicit DisplayText(double value) { assign(value); }
    void assign(double value);

    std::string_view view() const { return {buffer_, length_}; }
    const char* c_str() const { return buffer_; }

private:
    char buffer_[kMaxLength + 1];
    std::size_t length_ = 0;
};

} // namespace zel
