// SPDX-License-Identifier: MIT
// Starting the toolkit on the platform Qt selects, with the program's identity.
#pragma once

#include <QApplication>

#include <memory>

namespace zel::res {
struct ProgramIdentity;
}

namespace zel::platform {

// Makes the application object on the platform Qt picks (its QT_QPA_PLATFORM and session
// rules stay in charge). When no platform opens, Qt would abort with a core; instead the
// program prints one line naming what was tried, "NAME: cannot open a display: …", and
// exits with status 1. Qt's own messages of a start that succeeds are passed on.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv,
                                           const zel::res::ProgramIdentity& identity);

// Gives the running toolkit the program's name (its windows' class) and its launcher's name
// (the Wayland app id), where the identity has them.
void applyIdentity(const zel::res::ProgramIdentity& identity);

} // namespace zel::platform
