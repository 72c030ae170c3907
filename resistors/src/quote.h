// SPDX-License-Identifier: MIT
// A text the user gave, in double quotes, for the library's refusals; the front end escapes
// whatever a terminal should not see raw.
#pragma once

#include <string>
#include <string_view>

namespace zel::detail {

// Built by appending: GCC 12 at -O3 takes a string inserted at the front (as
// `"\"" + std::string(...)` does) for an overlapping copy (-Wrestrict).
inline std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

} // namespace zel::detail
