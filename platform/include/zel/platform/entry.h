// The process entry: records the program's name and resources, calls the program's own entry,
// and reports an error that escapes it.
#pragma once

namespace zel::res {
struct ResourceSet;
}

namespace zel::platform {

using ProgramEntry = int (*)(int argc, char* argv[]);

// Returns what `entry` returns; an escaping error is printed on stderr and gives 1.
int RunProgram(int argc, char* argv[], const zel::res::ResourceSet& resources, ProgramEntry entry);

} // namespace zel::platform
