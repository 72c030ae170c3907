// SPDX-License-Identifier: MIT
// A title bar drawn by the window itself, where neither the compositor nor Qt would draw the
// right one. On Wayland a compositor that offers server-side decorations (KWin, sway) draws
// the title bars itself, and Qt asks it to; elsewhere Qt draws them, and its decorations offer
// minimise, maximise and close whatever the window's flags ask for. There a top-level window
// with a title draws its own bar instead, with exactly its flags' buttons, and a one-pixel
// edge round the window.
#pragma once

#include <Qt>

#include <functional>

class QWidget;
class QWindow;

namespace zel::platform {

// Whether top-level windows draw their own title bars: on Wayland, where the compositor does
// not decorate windows and QT_WAYLAND_DISABLE_WINDOWDECORATION does not turn decorations off.
bool ownTitleBars();

// Gives top-level `window` a title bar of its own where ownTitleBars() says so and `flags`
// ask for a title: the window becomes frameless, the bar spans its top as its first child,
// an edge goes round it, and the bar's buttons are those of `flags` (close, minimise,
// maximise). Returns the bar's height, which the window's contents keep clear of; 0 where the
// window system draws the title bar.
int addTitleBar(QWidget* window, Qt::WindowFlags flags);

// The height of the bar that addTitleBar gave `window`, or 0.
int titleBarHeight(const QWidget* window);

// For tests, where no compositor is asked: whether windows draw their own bars from now on,
// and what a bar does to move its window (by default the compositor's interactive move).
void setOwnTitleBars(bool own);
void setWindowMover(std::function<void(QWindow*)> move);

} // namespace zel::platform
