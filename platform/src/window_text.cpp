// SPDX-License-Identifier: MIT
// Window text: what a control shows, read and written as Windows-1252.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

#include "fit.h"
#include "text.h"
#include "widget_link.h"
#include "zel/platform/types.h"

using namespace zel::platform;

namespace {

QString widgetText(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return w->windowTitle();
}

void setWidgetText(QWidget* w, const QString& text) {
    // A field shows the start of a text set into it, as a reader expects of a long number.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        combo->setEditText(text);
        combo->lineEdit()->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else
        w->setWindowTitle(text);
    if (w->isVisible())
        fitToText(w); // a hidden one is fitted when it is shown
}

} // namespace

int GetWindowText(HWND window, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0)
        return 0;
    buffer[0] = '\0';
    QWidget* w = widgetOf(window);
    if (!w)
        return 0;
    const std::string text = toWindows1252(widgetText(w));
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

bool SetWindowText(HWND window, const char* text) {
    QWidget* w = widgetOf(window);
    if (!w)
        return false;
    setWidgetText(w, fromWindows1252(text ? text : ""));
    return true;
}
