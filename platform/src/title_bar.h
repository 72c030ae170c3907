// SPDX-License-Identifier: MIT
// A title bar drawn by the window itself, where Qt's own would show the wrong buttons.
// On Wayland Qt draws the title bar of a window that the compositor leaves undecorated, and its
// decorations offer minimise, maximise and close whatever the window's flags ask for. There a
// top-level window with a title draws its own bar instead, with exactly its flags' buttons.
#pragma once

#include <Qt>

class QWidget;

namespace zel::platform {

// Gives top-level `window` a title bar of its own where windows draw theirs (on Wayland, unless
// QT_WAYLAND_DISABLE_WINDOWDECORATION turns decorations off) and `flags` ask for a title: the
// window becomes frameless, the bar spans its top, and its buttons are those of `flags`
// (close, minimise, maximise). Returns the bar's height, which the window's contents keep
// clear of; 0 where the window system draws the title bar.
int addTitleBar(QWidget* window, Qt::WindowFlags flags);

// The height of the bar that addTitleBar gave `window`, or 0.
int titleBarHeight(const QWidget* window);

} // namespace zel::platform
