// SPDX-License-Identifier: MIT
// How top-level windows are hidden and let go of. On Wayland, Qt's frame-callback thread may
// still be inside a window's last frame callback when the main thread hides or deletes that
// window: Qt 6.4 then destroys the callback twice (libwayland's wl_proxy_unref assertion) or
// destroys the window's frame mutex while that thread holds it ("QMutex: destroying locked
// mutex"). So there a window is hidden only once its last frame is acknowledged, and its
// platform window is kept until the process ends.
#pragma once

#include <functional>

class QWidget;

namespace zel::platform {

bool onWayland();

// Runs `hide` (which hides `window`) at once, or on Wayland once the compositor has
// acknowledged the window's last frame. While one is pending, further calls are dropped.
void hideAfterLastFrame(QWidget* window, std::function<void()> hide);

// Lets go of a top-level window that is hidden or about to be: deletes it, or on Wayland empties
// it and keeps its shell until the process ends. `later` defers the deletion to the event loop,
// for a window that may be inside one of its own event handlers.
void dispose(QWidget* window, bool later = false);

} // namespace zel::platform
