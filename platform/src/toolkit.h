// SPDX-License-Identifier: MIT
// Starting the toolkit on the platform Qt selects, with the program's identity.
#pragma once

#include <QApplication>

#include <memory>
#include <optional>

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

// Called when the application object that started the toolkit is done with it, its windows
// gone. On Wayland the toolkit is left standing until the process ends: Qt's Wayland client can
// deadlock while it tears its display down (the main thread joins its event thread, which waits
// in wl_display_read_events), and the process would then never end. Elsewhere it is destroyed
// here, as usual: on X11 that teardown hands the clipboard to the desktop's clipboard manager.
void finishToolkit(std::unique_ptr<QApplication> toolkit);

// Whether the running toolkit talks to a Wayland compositor.
bool onWayland();

// For tests of the Wayland ways on any platform: onWayland() answers `on` until it is reset.
void setOnWaylandForTesting(std::optional<bool> on);

// Whether a toolkit was left standing for the end of the process.
bool toolkitLeftStanding();

} // namespace zel::platform
