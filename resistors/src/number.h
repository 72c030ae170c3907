// SPDX-License-Identifier: MIT
// The number at the front of a resistance or a voltage: digits, a point with digits after it,
// an exponent. One grammar, so that both readers take and refuse the same numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::detail {

struct LeadingNumber {
    enum class Form {
        None,      // neither a digit nor a point at the front; nothing taken
        Malformed, // a point or an exponent letter without digits after it
        Read,
    };
    Form form = Form::None;
    std::string_view whole, fraction; // the digits before and after the point
    bool point = false;
    bool hasExponent = false;
    std::int64_t exponent = 0; // held to a cap far beyond any value in range
    std::size_t length = 0;    // the characters taken
};

LeadingNumber scanNumber(std::string_view text);

} // namespace zel::detail
