// SPDX-License-Identifier: MIT
#include "window_flags.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "compositor.h"
#include "title_bar.h"
#include "zel/platform/types.h"

namespace zel::platform {

Qt::WindowFlags windowFlagsFor(std::uint32_t style, Qt::WindowType kind) {
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint;
    // A title bar without any button would leave the window's decorations to the window
    // manager, which then adds minimise and maximise; closing does what Escape does.
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Top-level windows only: for children these bits are the group and tab-stop bits.
    if (style & WS_SYSMENU && style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_SYSMENU && style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

namespace {

class StayRestored final : public QObject {
public:
    explicit StayRestored(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
        // A compositor that draws the title bars itself may offer minimising anyway, and on
        // Wayland it never says that it did: there a modal box comes back when its owner is
        // activated, as a click on the owner does.
        if (compositorDecoratesWindows())
            if (QWidget* owner = window->parentWidget())
                owner->window()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(parent());
        if (watched != window) {
            if (event->type() == QEvent::WindowActivate && window->isVisible() &&
                QApplication::activeModalWidget() == window)
                QMetaObject::invokeMethod(
                    window, [window] { window->activateWindow(); }, Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::WindowStateChange ||
            !(window->windowState() & Qt::WindowMinimized))
            return false;
        // Not from inside the change itself: the window system finishes it first.
        QMetaObject::invokeMethod(
            window,
            [window] {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->activateWindow();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void keepFromMinimising(QWidget* window, std::uint32_t style) {
    if (!(style & WS_SYSMENU && style & WS_MINIMIZEBOX))
        new StayRestored(window);
}

int makeTopLevel(QWidget* window, std::uint32_t style, Qt::WindowType kind) {
    const Qt::WindowFlags flags = windowFlagsFor(style, kind);
    window->setWindowFlags(flags);
    keepFromMinimising(window, style);
    return addTitleBar(window, flags);
}

} // namespace zel::platform
