// SPDX-License-Identifier: MIT
// Where a control may grow to fit its text: into free room only.
#pragma once

#include <QRect>
#include <QWidget>

namespace zel::platform {

// `wanted` (a grown geometry of `control`) cut back so that it covers no other control of the
// same parent that the control does not already touch, stays inside the parent, and stays
// inside the line of a frame that encloses the control.
QRect withinRoom(const QWidget* control, QRect wanted);

} // namespace zel::platform
