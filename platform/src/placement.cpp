// SPDX-License-Identifier: MIT
#include "placement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zel::platform {
namespace {

QRect screenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QEvent::Type settleEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void centreUnplaced(QWidget* window) {
    if (!window || window->isVisible() || window->testAttribute(Qt::WA_Moved))
        return;
    // The client area's place, not the frame's: the frame's size is not known before it is
    // shown, and a box placed from the client area then lands where it was meant to.
    const QRect area = screenArea(window);
    if (area.isValid())
        window->setGeometry(QRect(area.center() - QPoint(window->width() / 2, window->height() / 2),
                                  window->size()));
}

void placeBox(QWidget* box, QWidget* owner, QPoint offset) {
    QWidget* top = owner ? owner->window() : nullptr;
    if (top && !top->isVisible()) {
        QEvent settle(settleEvent());
        QCoreApplication::sendEvent(top, &settle);
        centreUnplaced(top);
    }
    const QRect area = screenArea(top ? top : box);
    QPoint at = owner ? owner->mapToGlobal(offset)
                      : area.center() - QPoint(box->width() / 2, box->height() / 2);
    if (area.isValid()) {
        const QPoint last = area.bottomRight() - QPoint(box->width(), box->height()) + QPoint(1, 1);
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), last.x())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), last.y())));
    }
    box->move(at);
}

} // namespace zel::platform
