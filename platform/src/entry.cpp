// SPDX-License-Identifier: MIT
#include "zel/platform/entry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "toolkit.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zel::platform {
namespace {

std::string gProgramName = "zelcalc";

} // namespace

const char* ProgramName() {
    // The pointer holds until RunProgram assigns a new name.
    return gProgramName.c_str();
}

int RunProgram(int argc, char* argv[], ProgramEntry entry) {
    // Stored before entry runs, so that the toolkit's start and the error messages below can use
    // it.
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

void ExitProgram(int status) {
    // A normal exit runs static destructors and atexit handlers; with the toolkit left standing
    // they are skipped.
    if (!toolkitLeftStanding())
        std::exit(status);
    // _Exit need not flush stdio buffers, so pending output is written first.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check(); // what the leak checker would have done at exit
#endif
    std::_Exit(status);
}

} // namespace zel::platform
