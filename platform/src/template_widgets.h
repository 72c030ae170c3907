// SPDX-License-Identifier: MIT
// Building a dialog's widgets from its template: the font, dialog units, one widget per
// control with its geometry, focus, tab order and accessible name.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "zel/platform/dialog_units.h"
#include "zel/resources/format.h"

namespace zel::platform {

// The host's sans-serif face stands in for the template's, at the template's size.
QFont dialogFont(const zel::res::DialogTemplate& t);

// The dialog units of `font`: its average character width over the 52 letters, and its height.
DialogUnits measureUnits(const QFont& font);

using TemplateControls = std::vector<std::pair<int, QPointer<QWidget>>>; // id, widget

// Makes the template's controls as children of `dialog` (already on the dialog font), in
// template order, the template's area starting at `origin`. A button press calls `command`
// with the button's id.
TemplateControls makeControls(const zel::res::DialogTemplate& t, QWidget* dialog,
                              const DialogUnits& units, QPoint origin,
                              std::function<void(int)> command);

} // namespace zel::platform
