// SPDX-License-Identifier: MIT
#include "fit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "room.h"

namespace zel::platform {

void fitToText(QWidget* control) {
    QSize need;
    // The alignment decides which edge stays put as the control grows: left-aligned text keeps its
    // left edge, right-aligned text its right one.
    Qt::Alignment grow = Qt::AlignHCenter | Qt::AlignVCenter;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const QFontMetrics metrics(label->font());
        need = QSize(metrics.horizontalAdvance(label->text()), metrics.height());
        grow = label->alignment();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        need = button->minimumSizeHint();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Zero width means that only the height can grow; a field's text may scroll.
        need = QSize(0, edit->minimumSizeHint().height());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            fitToItem(combo, combo->itemText(i));
        // fitToItem has already set the geometry, so the steps below are not for lists.
        return;
    } else {
        return;
    }
    QRect r = control->geometry();
    // Centred growth is split in two: 5 missing pixels move the left edge by 2 and the right edge
    // by 3, so none is lost to rounding.
    if (const int dw = need.width() - r.width(); dw > 0) {
        if (grow & Qt::AlignRight)
            r.setLeft(r.left() - dw);
        else if (grow & Qt::AlignHCenter)
            r.adjust(-dw / 2, 0, dw - dw / 2, 0);
        else
            r.setRight(r.right() + dw);
    }
    if (const int dh = need.height() - r.height(); dh > 0) {
        if (grow & Qt::AlignTop)
            r.setBottom(r.bottom() + dh);
        else
            r.adjust(0, -dh / 2, 0, dh - dh / 2);
    }
    control->setGeometry(withinRoom(control, r));
}

namespace {

// Fits a control to its text each time it is shown: text set while it is hidden costs
// nothing until it is needed.
class FitOnShow final : public QObject {
public:
    // The control owns the filter as its child, so it needs no other owner.
    explicit FitOnShow(QWidget* control) : QObject(control) { control->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            fitToText(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void fitWhenShown(QWidget* control) {
    new FitOnShow(control);
    // A control already on screen gets no Show event now, so it is fitted at once.
    if (control->isVisible())
        fitToText(control);
}

// The widest width so far is kept as a property on the list, and reads as 0 before the first item.
// For items 40, 60 and 50 pixels wide, the third returns early.
void fitToItem(QComboBox* combo, const QString& item) {
    // Only an item wider than every earlier one can need more room.
    static const char* const widestKey = "zelWidestItem";
    const QFontMetrics metrics(combo->font());
    const int width = metrics.horizontalAdvance(item);
    if (width <= combo->property(widestKey).toInt())
        return;
    combo->setProperty(widestKey, width);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // The style adds the room for the frame and arrow to the bare text size.
    const QSize contents(width, metrics.height());
    const QSize need =
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo);
    // Only the width grows, and the requested rectangle keeps the list's position and height.
    if (need.width() > combo->width())
        combo->setGeometry(
            withinRoom(combo, QRect(combo->pos(), QSize(need.width(), combo->height()))));
}

} // namespace zel::platform
