// SPDX-License-Identifier: MIT
// What the Wayland compositor offers our windows, asked once, before the first window is made.
#pragma once

namespace zel::platform {

// Whether the compositor decorates windows itself: it offers the xdg-decoration protocol
// (KWin, sway and the other wlroots compositors do; GNOME's mutter and weston do not). Qt then
// asks it for its own title bars, on every window that is not frameless. False where the
// program does not run on Wayland, or the compositor cannot be asked.
bool compositorDecoratesWindows();

} // namespace zel::platform
