// SPDX-License-Identifier: MIT
// The process entry: records the program's name, calls the program's own entry, and reports an
// error that escapes it.
#pragma once

namespace zel::platform {

using ProgramEntry = int (*)(int argc, char* argv[]);

// Returns what `entry` returns; an escaping error is printed on stderr and gives 1.
int RunProgram(int argc, char* argv[], ProgramEntry entry);

// Ends the process with `status`, as returning it from main does: what the C library buffers is
// written out first. Where the toolkit was left standing after the run (on Wayland, whose
// display teardown in Qt can deadlock), the process ends without running that teardown or any
// other exit-time destructor.
[[noreturn]] void ExitProgram(int status);

// The name the program was started by ("zelcalc" until the entry records it).
const char* ProgramName();

} // namespace zel::platform
