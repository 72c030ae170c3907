// SPDX-License-Identifier: MIT
// What the user gave, made safe to quote in a message: a message must stay on its own line and
// must not drive the terminal, whatever bytes a label, a value, a line or a file name holds, and
// must stay short, however long the text is (a quote shows a text's start, see excerpt.h).
#pragma once

#include <string>
#include <string_view>

#include "zel/answers/refusal.h"

namespace zel::answers {

// `text` with every disruptive character (see isDisruptive) and every byte that is not valid
// UTF-8 written as an escape, and a backslash doubled; everything else as it is:
//   "\t" "\n" "\r" "\e" (ESC), "\x00" … "\x1f" and "\x7f" for the other C0 bytes and DEL,
//   "\u0085" "\u2028" "\u202e" … for the other characters, "\xff" for a stray byte.
std::string escaped(std::string_view text);

// The start of `text` (excerptOf), escaped, between quotes, a quote inside escaped too:
// quoted("W\r") is "\"W\\r\"", quoted("a.tsv", '\'') is "'a.tsv'", and a text of 100 x's is
// 64 x's in quotes and " (and 36 more bytes)".
std::string quoted(std::string_view text, char quote = '"');

// The same without the quotes, where a message names a text in its own words.
std::string excerpted(std::string_view text);

// A refusal of the resistor library (it begins with the text in quotes) made safe to show, the
// text in it as quoted() writes it, whatever bytes it holds.
std::string safeRefusal(std::string_view text, std::string_view refusal);

// The library's refusal of what was typed into `input`, made safe to show.
Refusal refusalOf(Input input, std::string_view text, std::string_view refusal);

} // namespace zel::answers
