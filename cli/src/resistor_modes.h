// SPDX-License-Identifier: MIT
// The modes of the resistor tools: --nearest and --decode, for one value or, with "-", for
// each line of standard input.
#pragma once

#include "zel/cli/options.h"

namespace zel::cli {

int runNearest(const Request& request);
int runDecode(const Request& request);

} // namespace zel::cli
