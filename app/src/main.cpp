// SPDX-License-Identifier: MIT
#include "zel/app/zelapp.h"

int main(int argc, char* argv[]) {
    return zel::platform::RunProgram(argc, argv, OwlMain);
}
