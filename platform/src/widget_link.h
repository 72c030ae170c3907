// SPDX-License-Identifier: MIT
// The link between a window object and its Qt widget: the widget behind a handle, and the
// connections that must end with the object.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "zel/platform/window.h"

struct TWindowPrivate {
    QPointer<QWidget> widget;
    QObject guard; // context of connections that must not outlive the window object
    bool ownsWidget = false;

    // Makes `widget` the window of `window`; HWindow follows the widget's lifetime.
    static void attach(TWindow& window, QWidget* widget, bool owns);
    static void detach(TWindow& window);
    static QWidget* widgetOf(const TWindow& window) { return window.d_->widget.data(); }
};

namespace zel::platform {

inline QWidget* widgetOf(HWND window) {
    return reinterpret_cast<QWidget*>(window);
}
inline HWND handleOf(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}

} // namespace zel::platform
