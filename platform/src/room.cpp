// SPDX-License-Identifier: MIT
#include "room.h"

#include <QFrame>

#include <algorithm>

namespace zel::platform {

QRect withinRoom(const QWidget* control, QRect wanted) {
    const QWidget* parent = control->parentWidget();
    if (!parent || control->isWindow())
        return wanted;
    const QRect now = control->geometry();
    QRect bounds = parent->rect();
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == control || other->isWindow())
            continue;
        const QRect there = other->geometry();
        if (there.contains(now)) { // a frame around the control: keep clear of its line
            const auto* frame = qobject_cast<const QFrame*>(other);
            const int line = frame ? frame->frameWidth() : 0;
            bounds &= there.adjusted(line, line, -line, -line);
        } else if (wanted.intersects(there) && !now.intersects(there)) {
            // Stop short of the neighbour on the side the control grew towards it.
            if (there.left() > now.right())
                wanted.setRight(std::min(wanted.right(), there.left() - 1));
            else if (there.right() < now.left())
                wanted.setLeft(std::max(wanted.left(), there.right() + 1));
            else if (there.top() > now.bottom())
                wanted.setBottom(std::min(wanted.bottom(), there.top() - 1));
            else
                wanted.setTop(std::max(wanted.top(), there.bottom() + 1));
        }
    }
    // Growth only: a side already beyond the bounds stays where it is.
    wanted.setLeft(std::max(wanted.left(), std::min(now.left(), bounds.left())));
    wanted.setTop(std::max(wanted.top(), std::min(now.top(), bounds.top())));
    wanted.setRight(std::min(wanted.right(), std::max(now.right(), bounds.right())));
    wanted.setBottom(std::min(wanted.bottom(), std::max(now.bottom(), bounds.bottom())));
    return wanted;
}

} // namespace zel::platform
