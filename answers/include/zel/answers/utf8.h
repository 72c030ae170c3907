// SPDX-License-Identifier: MIT
// UTF-8 on the command line and in batch files, and what a dialog field would hold for it.
#pragma once

#include <cstddef>
#include <string_view>

namespace zel::answers {

// The character at the start of `text`: its code point and its length in bytes. The length is
// 0 when the bytes there are not valid UTF-8 (or `text` is empty).
struct Utf8Char {
    char32_t code;
    std::size_t length;
};
Utf8Char decodeUtf8(std::string_view text);

bool isValidUtf8(std::string_view text);

// Whether the character would change a terminal's lines or how the text around it is shown:
// C0 (tab and line breaks among them), DEL, C1, the line and paragraph separators U+2028 and
// U+2029, and the bidirectional controls. Messages show such characters escaped.
bool isDisruptive(char32_t c);

// Whether valid UTF-8 `text` holds a disruptive character. Such a character would break the
// lines and columns of the output.
bool hasControlCharacter(std::string_view text);

// The dialog reads its fields as Windows-1252 text, one byte a character, and sees only the
// first 18 characters. The reading accepts nothing beyond ASCII, so every other character can
// stand in as '?' without changing the outcome. Writes at most `size` bytes to `out`, returns
// how many. `text` must be valid UTF-8.
std::size_t fieldText(std::string_view text, char* out, std::size_t size);

} // namespace zel::answers
