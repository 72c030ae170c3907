// SPDX-License-Identifier: MIT
// How top-level windows are hidden and let go of. On Wayland, Qt's frame-callback thread may
// still be inside a window's last frame callback when the main thread hides or destroys that
// window's platform window: Qt 6.4 then destroys the callback twice (libwayland's
// wl_proxy_unref assertion), or destroys the window's frame mutex while that thread holds it
// ("QMutex: destroying locked mutex"), and a box closed that way stays the focus window with no
// platform window, which crashes the next activation. So there a window is hidden only once its
// last frame is acknowledged and that frame's callback is over, never closed (closing destroys
// the platform window at once), and only then deleted; a window that never got that far (the
// main window, still shown when the run ends) is kept until the process ends.
#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace zel::platform {

// Runs `hide` (which hides `window`) at once, or on Wayland once the compositor has
// acknowledged the window's last frame. While one is pending, further calls are dropped.
void hideAfterLastFrame(QWidget* window, std::function<void()> hide);

// Ends the run of modal `box` with `result` the Wayland way (hidden after its last frame, not
// closed) and returns true; returns false elsewhere, where the box's own done() is right.
bool endModalAfterLastFrame(QDialog* box, int result);

// Lets go of a window that is hidden or about to be: deletes it, or on Wayland, where it is or
// holds a top-level window not yet hidden as above, deletes all else in it and keeps those
// windows' shells until the process ends. `later` defers the deletion to the event loop, for a window that may be inside
// one of its own event handlers.
void dispose(QWidget* window, bool later = false);

} // namespace zel::platform
