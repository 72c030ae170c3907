#include "zel/platform/entry.h"

#include <cstdio>
#include <exception>

#include "zel/platform/application.h"

namespace zel::platform {

int RunProgram(int argc, char* argv[], const zel::res::ResourceSet& resources, ProgramEntry entry) {
    TModule::SetProgramName(argc > 0 && argv[0] ? argv[0] : "zelcalc");
    TModule::SetProgramResources(&resources);
    try {
        return entry(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", TModule::ProgramName(), error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an unexpected error ended the program\n", TModule::ProgramName());
    }
    return 1;
}

} // namespace zel::platform
