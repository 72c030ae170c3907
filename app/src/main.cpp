#include "zel/app/zelapp.h"
#include "zel/resources/program.h"

int main(int argc, char* argv[]) {
    return zel::platform::RunProgram(argc, argv, zel::res::program(), OwlMain);
}
