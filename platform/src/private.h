// What the framework keeps behind its window objects: the Qt widget, and the connections that
// must end with the object.
#pragma once

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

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

// Grows a control that is too small for its text (never shrinks it), so that no text is cut
// off whatever the host's font: labels and buttons to their text, lists to their widest item,
// entry fields to their line's height.
void fitToText(QWidget* control);
// Fits the control now if it is visible, and whenever it is shown.
void fitWhenShown(QWidget* control);
void fitToItem(QComboBox* combo, const QString& item);

// Qt window flags for the classic style bits of a top-level window.
Qt::WindowFlags windowFlagsFor(std::uint32_t style, Qt::WindowType kind);

} // namespace zel::platform
