// SPDX-License-Identifier: MIT
// The calculator's Calculate for the command line: UTF-8 texts and unit labels in, the texts
// and units it shows out, one calculation (single mode) or one line of a table (batch).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "zel/cli/output.h"
#include "zel/engine/calculation.h"

namespace zel::cli {

// The unit labels a quantity accepts, for messages: "KV, V, mV, µV (an ASCII 'u' ...)".
std::string acceptedLabels(Quantity q);

// The name of `q` as its options spell it: "volts" for --volts and --volts-unit.
std::string optionName(Quantity q);

// The unit of `q` written as `label`, or -1. An empty label is the default unit when
// `emptyIsDefault`.
int unitFromLabel(Quantity q, std::string_view label, bool emptyIsDefault);

// One calculation from UTF-8 texts: on success puts the four lines NAME<TAB>TEXT<TAB>UNIT and
// returns true; on refusal puts nothing and returns false.
bool putCalculation(const std::array<std::string_view, 4>& texts, const Selections& units,
                    Output& out);

// One line of a batch table (without its line end): eight tab-separated columns in, one line
// out, ending in '\n': the eight columns as shown after Calculate, or the columns as given and
// a ninth naming the fault or the refusal. An empty line, and one that begins with '#' (a
// comment, a header), goes out unchanged. Returns false when the line was refused or faulty.
// `scratch` is reused from line to line.
bool putBatchLine(std::string_view line, Output& out, Calculation& scratch);

} // namespace zel::cli
