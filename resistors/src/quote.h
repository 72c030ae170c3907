// SPDX-License-Identifier: MIT
// A text the user gave, in double quotes, for the library's refusals; the front end escapes
// whatever a terminal should not see raw. A long text is cut (excerpt.h).
#pragma once

#include <string>
#include <string_view>

#include "zel/resistors/excerpt.h"

namespace zel::detail {

// Built by appending: GCC 12 at -O3 takes a string inserted at the front (as
// `"\"" + std::string(...)` does) for an overlapping copy (-Wrestrict).
inline std::string quoted(std::string_view text) {
    const Excerpt excerpt = excerptOf(text);
    std::string out;
    out.reserve(excerpt.shown.size() + 2);
    out += '"';
    out += excerpt.shown;
    out += '"';
    out += excerpt.note();
    return out;
}

// The same without the quotes, where a message names a text in its own words.
inline std::string excerpted(std::string_view text) {
    const Excerpt excerpt = excerptOf(text);
    return std::string(excerpt.shown) + excerpt.note();
}

} // namespace zel::detail
