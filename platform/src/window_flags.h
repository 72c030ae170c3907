// SPDX-License-Identifier: MIT
// The classic style bits of a top-level window as Qt window flags.
#pragma once

#include <Qt>

#include <cstdint>

class QWidget;

namespace zel::platform {

Qt::WindowFlags windowFlagsFor(std::uint32_t style, Qt::WindowType kind);

// A window without a minimise box comes straight back when minimised: a window manager may
// offer minimising anyway, and a modal box whose owner is not on screen would leave nothing to
// bring it back with.
void keepFromMinimising(QWidget* window, std::uint32_t style);

// Makes `window` a top-level window of `kind` with the classic `style`: its flags, a title bar
// of its own where the window system draws none (title_bar.h), and no minimising without a
// minimise box. Returns the height of that bar, which the window's contents keep clear of, or 0.
int makeTopLevel(QWidget* window, std::uint32_t style, Qt::WindowType kind);

} // namespace zel::platform
