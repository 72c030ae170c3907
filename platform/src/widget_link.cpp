// SPDX-License-Identifier: MIT
#include "widget_link.h"

using zel::platform::handleOf;

void TWindowPrivate::attach(TWindow& window, QWidget* widget, bool owns) {
    TWindowPrivate& d = *window.d_;
    d.widget = widget;
    d.ownsWidget = owns;
    window.HWindow = handleOf(widget);
    QObject::connect(widget, &QObject::destroyed, &d.guard, [&window, widget] {
        // The handle is cleared only while it still names this widget, so the end of an earlier
        // one cannot wipe a newer handle.
        if (window.HWindow == handleOf(widget))
            window.HWindow = nullptr;
    });
}

void TWindowPrivate::detach(TWindow& window) {
    TWindowPrivate& d = *window.d_;
    // A widget already destroyed has emptied the QPointer, which leaves nothing to disconnect.
    if (d.widget)
        QObject::disconnect(d.widget, nullptr, &d.guard, nullptr);
    d.widget = nullptr;
    d.ownsWidget = false;
    window.HWindow = nullptr;
}
