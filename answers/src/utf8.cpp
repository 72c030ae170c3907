// SPDX-License-Identifier: MIT
#include "zel/answers/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zel::answers {

// Decodes and checks UTF-8 and prepares text for display. decodeUtf8 reads one character, and its
// length of 0 marks empty as well as malformed input. isValidUtf8 hurries over the common cases
// and leaves the rest to it, while hasControlCharacter steps through a text by its lengths.
// fieldText doesn't decode but only tells lead bytes from continuation bytes.
Utf8Char decodeUtf8(std::string_view text) {
    if (text.empty())
        return {0, 0};
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned c = p[0];
    if (c < 0x80)
        return {c, 1};
    std::size_t length = 0;
    char32_t min = 0;
    char32_t code = 0;
    // C0 and C1 could only start overlong forms, and bytes above F4 only codes beyond 10FFFF, so
    // none of the ranges takes them.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, code = c & 0x07;
    } else {
        return {0, 0};
    }
    if (text.size() < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (p[i] & 0x3F);
    }
    // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are no characters
    // in UTF-8 either.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end) {
        // Table text is nearly all ASCII: eight bytes at a time while no high bit is set.
        if (end - p >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, p, sizeof eight);
            const std::uint64_t high = eight & 0x8080808080808080u;
            if (high == 0) {
                p += 8;
                continue;
            }
            // The first byte in memory is the lowest one here. If the third byte is the first with
            // its high bit set, 23 zeros precede it, and 23 / 8 skips 2 bytes. On other byte
            // orders the steps below go on byte by byte.
            if (std::endian::native == std::endian::little)
                p += std::countr_zero(high) / 8; // to the first byte beyond ASCII
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        // Two bytes, as µ and most other letters beyond ASCII, without the general decoding.
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        const std::size_t length =
            decodeUtf8({reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)})
                .length;
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

bool isDisruptive(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
           c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8(text.substr(i));
        // A malformed sequence comes back as code 0, which counts as disruptive, so broken text
        // gives true as well.
        if (isDisruptive(c.code))
            return true;
        i += c.length ? c.length : 1;
    }
    return false;
}

// Writes one byte for each character, with '?' for those beyond ASCII, so "µA" becomes "?A". It
// stops at size characters, adds no terminating zero and returns the number written.
std::size_t fieldText(std::string_view text, char* out, std::size_t size) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size() && n < size; ++n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out[n] = static_cast<char>(c);
            ++i;
        } else {
            out[n] = '?';
            for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;)
                ++i;
        }
    }
    return n;
}

} // namespace zel::answers
