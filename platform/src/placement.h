// SPDX-License-Identifier: MIT
// Where top-level windows first appear. A window the program has not placed appears centred on
// its screen; a modal box appears at its template's place in its owner's client area. An
// owner not on screen yet first takes the size and the place it will appear with, so that the
// box and then the owner appear together.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QWidget>

namespace zel::platform {

// Sent to a top-level window that is not on screen yet: it takes the size it will be shown
// with.
QEvent::Type settleEvent();

// Centres `window` on its screen, unless it is on screen or has been placed already.
void centreUnplaced(QWidget* window);

// Puts the top-level `box` at `offset` from the origin of `owner`'s client area (centred on the
// screen without an owner), and keeps it on the screen.
void placeBox(QWidget* box, QWidget* owner, QPoint offset);

} // namespace zel::platform
