// SPDX-License-Identifier: MIT
#include "zel/cli/utf8.h"

namespace zel::cli {

// Checks UTF-8 strictly, finds control characters, and reduces text to one byte a character. The
// three functions work independently and keep no state.
bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t length = 0;
        unsigned min = 0;
        unsigned code = 0;
        // 0xC0 and 0xC1 are left out: they could only encode values below 0x80.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2, min = 0x80, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3, min = 0x800, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // Compares what is left, so a sequence cut off at the end is refused before its bytes are
        // read.
        if (static_cast<std::size_t>(end - p) < length)
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the last code point: E0 80 80 gives
        // 0, below 0x800; ED A0 80 gives 0xD800; F4 90 80 80 gives 0x110000.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // U+0080 to U+009F are 0xC2 0x80 to 0xC2 0x9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

// Stops at `size` characters and writes no terminator; the caller uses the returned count. "5Ω"
// becomes "5?" and gives 2.
std::size_t fieldText(std::string_view text, char* out, std::size_t size) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size() && n < size; ++n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out[n] = static_cast<char>(c);
            ++i;
        } else {
            out[n] = '?';
            // Skips the continuation bytes, so a whole character takes one '?'; a stray run of
            // them does too.
            for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;)
                ++i;
        }
    }
    return n;
}

} // namespace zel::cli
