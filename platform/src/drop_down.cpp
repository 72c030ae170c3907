// SPDX-License-Identifier: MIT
#include "drop_down.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemDelegate>
#include <QScrollBar>

#include <algorithm>

#include "style.h"

namespace zel::platform {
namespace {

// Rows one line of text tall, as a list box's rows are: the template's height for the list was
// counted in such rows.
class LineRows final : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QItemDelegate::sizeHint(option, index);
        size.setHeight(std::min(size.height(), option.fontMetrics.height()));
        return size;
    }
};

} // namespace

DropDownList::DropDownList(Qt::ScrollBarPolicy scrollBar, int height, QWidget* parent)
    : QComboBox(parent), scrollBar_(scrollBar), height_(height) {
    styling_ = true;
    setStyle(dropDownStyle());
    styling_ = false;
}

void DropDownList::changeEvent(QEvent* event) {
    // The base would make the list view now, to give it the style's item painter; it is made
    // when the list first opens, and gets its painter then.
    if (event->type() == QEvent::StyleChange && styling_) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDownList::showPopup() {
    QAbstractItemView* list = view(); // made on the first opening
    if (!dynamic_cast<LineRows*>(itemDelegate()))
        setItemDelegate(new LineRows(this));
    list->setVerticalScrollBarPolicy(scrollBar_);

    // As many rows as the template's room below the closed box holds, at least one.
    const QWidget* frame = list->parentWidget(); // what the opened list sits in
    const QMargins own = list->contentsMargins();
    const QMargins around = own + (frame ? frame->contentsMargins() : QMargins());
    const int row = std::max(1, list->sizeHintForRow(0));
    const int room = height_ - height() - around.top() - around.bottom();
    setMaxVisibleItems(std::max(1, room / row));

    // Never narrower than the box (the base sees to that), and wide enough for every item
    // beside the scroll bar.
    const bool scrolls = scrollBar_ == Qt::ScrollBarAlwaysOn ||
                         (scrollBar_ == Qt::ScrollBarAsNeeded && count() > maxVisibleItems());
    const int bar = scrolls ? list->verticalScrollBar()->sizeHint().width() : 0;
    list->setMinimumWidth(list->sizeHintForColumn(0) + bar + own.left() + own.right());
    QComboBox::showPopup();
}

} // namespace zel::platform
