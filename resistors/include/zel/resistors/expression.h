// SPDX-License-Identifier: MIT
// The value of a network written out as --combine writes it: parts in resistor notation, "+"
// for series, "|" for parallel, parentheses around a member joined the other way:
// "4.7k | (1k + 2k2)". A level mixing "+" and "|" is refused: no precedence is guessed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zel/resistors/natural.h"

namespace zel {

// The most parts an expression may hold, and the deepest nesting of parentheses: the exact
// value's numbers grow with each part, and this keeps them to a few kilobytes.
inline constexpr std::size_t kMaxExpressionParts = 1000;

struct ExpressionValue {
    Fraction ohms; // exactly
    std::size_t parts = 0;
    std::string refusal; // a sentence; positions count characters from 1; empty when read
    bool ok() const { return refusal.empty(); }
};

ExpressionValue evaluateNetwork(std::string_view text);

} // namespace zel
