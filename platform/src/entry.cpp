// SPDX-License-Identifier: MIT
#include "zel/platform/entry.h"

#include <cstdio>
#include <exception>
#include <string>

namespace zel::platform {
namespace {

std::string gProgramName = "zelcalc";

} // namespace

const char* ProgramName() {
    return gProgramName.c_str();
}

int RunProgram(int argc, char* argv[], ProgramEntry entry) {
    gProgramName = argc > 0 && argv[0] ? argv[0] : "zelcalc";
    try {
        return entry(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(), error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an unexpected error ended the program\n", ProgramName());
    }
    return 1;
}

} // namespace zel::platform
