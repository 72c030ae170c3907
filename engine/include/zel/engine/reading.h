// SPDX-License-Identifier: MIT
// Turning an entry field's text into a value cell, and deciding whether it is known.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

namespace zel {

// A field is read with room for 18 characters and a terminator; the rest is never seen.
inline constexpr std::size_t kFieldReadCount = 19;
inline constexpr std::size_t kFieldChars = kFieldReadCount - 1;

// Decimal conversion of the longest leading number: white space, optional sign, digits with an
// optional point, optional exponent. Text that does not begin with a number gives 0. Only
// decimal text is a number here ("inf", "nan" and "0x1p3" are not), and the decimal point is
// '.' whatever the process's locale. A NUL ends the text. Beyond the range of a double the
// result is an infinity; below it, zero.
double convertEntry(std::string_view text);

// How many characters of `text` that conversion reads: the white space, sign and number before
// the first character that does not fit; 0 when the text does not begin with a number.
std::size_t numberLength(std::string_view text);

// What the calculator reads from a field holding `text` (Windows-1252): its first 18
// characters, converted.
inline double readField(std::string_view text) {
    return convertEntry(text.substr(0, kFieldChars));
}

// A value cell is known when it is neither zero nor NaN: exactly when its magnitude compares
// greater than zero. Inline: a Calculate asks up to sixteen times.
inline bool isKnown(double value) {
    return std::fabs(value) > 0.0;
}

} // namespace zel
