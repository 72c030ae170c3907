// SPDX-License-Identifier: MIT
// The built zelcalc-cli as a process, and what it writes on a usage error, for the command
// line's tests.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace zel::test {

inline ProcessResult cli(const std::vector<std::string>& args, const std::string& input = {}) {
    return runProcess(ZELCALC_CLI, args, input);
}

// Standard error on a usage error: the message, then the pointer to --help.
inline std::string usageError(const std::string& message) {
    return "zelcalc-cli: " + message + "\nTry 'zelcalc-cli --help' for more information.\n";
}

} // namespace zel::test
