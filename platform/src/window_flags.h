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

} // namespace zel::platform
