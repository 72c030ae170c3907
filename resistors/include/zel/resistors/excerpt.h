// SPDX-License-Identifier: MIT
// How much of a text a message quotes. A stock line or an argument may be megabytes long; a
// message that quotes it stays one short line. Every quote of the resistor library and of the
// command line is cut here, by one rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zel {

// At most this many bytes of a text are quoted; the rest is only counted.
inline constexpr std::size_t kQuotedBytes = 64;

// The part of a text that a message shows, and how many bytes of it are left out.
struct Excerpt {
    std::string_view shown;
    std::size_t left = 0;

    // What follows the shown part: " (and 1048512 more bytes)"; empty when nothing is left out.
    std::string note() const {
        return left ? " (and " + std::to_string(left) + (left == 1 ? " more byte)" : " more bytes)")
                    : std::string();
    }
};

// The first kQuotedBytes bytes of `text`, or a little less, so as not to split a UTF-8
// character: the cut moves back over up to three continuation bytes.
constexpr Excerpt excerptOf(std::string_view text) {
    if (text.size() <= kQuotedBytes)
        return {text, 0};
    std::size_t cut = kQuotedBytes;
    const auto continues = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    while (cut > kQuotedBytes - 3 && continues(cut))
        --cut;
    if (continues(cut))
        cut = kQuotedBytes; // not UTF-8 there anyway
    return {text.substr(0, cut), text.size() - cut};
}

} // namespace zel
