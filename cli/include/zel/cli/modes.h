// SPDX-License-Identifier: MIT
// What each mode of zelcalc-cli does with its request: one row per mode, one function each.
// They write to standard output and standard error and return the exit status:
//   0 success; 1 refused (not exactly two known entries; in a mode over lines, any line that
//   failed); 2 a usage error, an input that cannot be opened or read, or an output error.
#pragma once

#include <span>
#include <string_view>

#include "zel/cli/options.h"

namespace zel::cli {

struct ModeSpec {
    Mode mode;
    bool operands; // takes FILE operands after its options
    int (*run)(const Request& request);
};

// One row per Mode, in the enumeration's order.
std::span<const ModeSpec> modeTable();

// Runs the request's mode.
int run(const Request& request);

// "zelcalc-cli: MESSAGE" and the line that points to --help, on stderr; returns 2.
int usageError(std::string_view message);

// The text of --help.
std::string_view helpText();

} // namespace zel::cli
