// SPDX-License-Identifier: MIT
// --version: the program and its release.
#include <string>

#include "zel/cli/modes.h"
#include "zel/resources/version.h"

namespace zel::cli {

int runVersion(const Request&) {
    return printText("zelcalc-cli (Zel Calculator) " + std::string(res::kReleaseVersion) + "\n");
}

} // namespace zel::cli
