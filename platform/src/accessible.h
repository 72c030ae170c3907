// SPDX-License-Identifier: MIT
// What assistive technology is told about our widgets, where Qt's own account would mislead
// it: a drop-down list exposes its items only while it is open, and says what it is for through
// a label; a frame drawn for looks is a separator, not a window; the main window and a title bar
// of our own say what they are, not nameless fillers.
#pragma once

#include <QAccessible>
#include <QFrame>
#include <QString>

class QComboBox;
class QWidget;

namespace zel::platform {

// A frame drawn around other controls, for looks only.
class DecorationFrame final : public QFrame {
public:
    using QFrame::QFrame;
};

// Gives `list` a label that says what it is for (`purpose`), for screen readers only: the
// window shows no more than before.
void labelByPurpose(QComboBox* list, const QString& purpose);

// Makes assistive technology take `widget` for what `role` says, instead of a plain widget.
void announceAs(QWidget* widget, QAccessible::Role role);

// Installs, once, the interfaces for the controls above.
void installAccessibility();

} // namespace zel::platform
