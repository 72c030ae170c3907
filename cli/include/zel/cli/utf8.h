// SPDX-License-Identifier: MIT
// UTF-8 on the command line and in batch files, and what a dialog field would hold for it.
#pragma once

#include <cstddef>
#include <string_view>

namespace zel::cli {

bool isValidUtf8(std::string_view text);

// Whether valid UTF-8 `text` holds a control character: C0 (tab and line breaks among them),
// DEL or C1. Such a character would break the lines and columns of the output.
bool hasControlCharacter(std::string_view text);

// The dialog reads its fields as Windows-1252 text, one byte a character, and sees only the
// first 18 characters. The reading accepts nothing beyond ASCII, so every other character can
// stand in as '?' without changing the outcome. Writes at most `size` bytes to `out`, returns
// how many. `text` must be valid UTF-8.
std::size_t fieldText(std::string_view text, char* out, std::size_t size);

} // namespace zel::cli
