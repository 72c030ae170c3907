// SPDX-License-Identifier: MIT
// The process entry: records the program's name, calls the program's own entry, and reports an
// error that escapes it.
#pragma once

namespace zel::platform {

using ProgramEntry = int (*)(int argc, char* argv[]);

// Returns what `entry` returns; an escaping error is printed on stderr and gives 1.
int RunProgram(int argc, char* argv[], ProgramEntry entry);

// The name the program was started by ("zelcalc" until the entry records it).
const char* ProgramName();

} // namespace zel::platform
