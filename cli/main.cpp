// SPDX-License-Identifier: MIT
// zelcalc-cli: the calculator's Calculate from a terminal or a script, and standard resistor
// values. The options and what each mode does live in the CLI library (options.h, modes.h):
// here the command line is parsed and its mode run.
#include "zel/cli/modes.h"
#include "zel/cli/options.h"

int main(int argc, char** argv) {
    const zel::cli::CommandLine line = zel::cli::parseCommandLine(argc, argv);
    if (!line.ok())
        return zel::cli::usageError(line.error);
    return zel::cli::run(line.request);
}
