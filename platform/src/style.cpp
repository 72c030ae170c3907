// SPDX-License-Identifier: MIT
#include "style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace zel::platform {
namespace {

class DropDownStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // A menu laid over the box would ignore the list's height and grow to the screen's.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const QRect base = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !box || box->editable ||
            (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return base;
        // Worked out left to right, then mirrored for right-to-left layouts.
        const QRect whole = box->rect;
        const QRect arrow =
            visualRect(box->direction, whole,
                       QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget));
        const QRect narrow(arrow.right() - arrowWidth(*box) + 1, arrow.top(), arrowWidth(*box),
                           arrow.height());
        if (part == SC_ComboBoxArrow)
            return visualRect(box->direction, whole, narrow);
        QRect field = visualRect(box->direction, whole, base);
        field.setLeft(std::min(field.left(), whole.left() + kFieldInset));
        field.setRight(narrow.left() - 1);
        return visualRect(box->direction, whole, field);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (type != CT_ComboBox || !box || box->editable)
            return size;
        // Whatever the width, the box's frame and arrow take the same: the text gets the rest,
        // less the pixel the label keeps clear on either side.
        QStyleOptionComboBox sized = *box;
        sized.rect = QRect(QPoint(0, 0), size);
        const int field = subControlRect(CC_ComboBox, &sized, SC_ComboBoxEditField, widget).width();
        size.setWidth(size.width() - field + contents.width() + 2 * kLabelInset);
        return size;
    }

private:
    static constexpr int kFieldInset = 2; // from the box's edge to its text field
    static constexpr int kLabelInset = 1; // the label keeps this clear inside the text field

    // Room for the arrow's glyph and a pixel either side, as the font's size goes.
    static int arrowWidth(const QStyleOptionComboBox& box) {
        return std::max(7, (2 * box.fontMetrics.height() + 2) / 3);
    }
};

} // namespace

QStyle* dropDownStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        QStyle* host = QApplication::style();
        style = new DropDownStyle(host ? QStyleFactory::create(host->name()) : nullptr);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace zel::platform
