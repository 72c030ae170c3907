// SPDX-License-Identifier: MIT
#include "zel/app/zelapp.h"

// Hands OwlMain to RunProgram and exits with the status that comes back.
int main(int argc, char* argv[]) {
    zel::platform::ExitProgram(zel::platform::RunProgram(argc, argv, OwlMain));
}
