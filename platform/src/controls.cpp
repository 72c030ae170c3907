// SPDX-License-Identifier: MIT
#include "zel/platform/controls.h"

#include <QComboBox>
#include <QLineEdit>

#include "fit.h"
#include "text.h"
#include "widget_link.h"

using namespace zel::platform;

namespace {
// The cast gives null when there is no widget or it is of another class, so the methods below need
// one test.
QComboBox* comboOf(HWND window) {
    return qobject_cast<QComboBox*>(widgetOf(window));
}
} // namespace

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module) {
    // Marks the object for TDialog::SetupWindow, which binds it to the widget made from the
    // template's control of this id.
    SetBindToTemplate(resourceId);
}

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

// Runs once the widget is bound. A limit of 11 allows 10 characters; 0 or 1 leaves the field's own
// maximum.
void TEdit::SetupWindow() {
    TControl::SetupWindow();
    // The limit counts the terminating NUL.
    if (auto* edit = qobject_cast<QLineEdit*>(widgetOf(HWindow)); edit && textLimit_ > 1)
        edit->setMaxLength(static_cast<int>(textLimit_ - 1));
}

TComboBox::TComboBox(TWindow* parent, int resourceId, unsigned, TModule* module)
    : TControl(parent, resourceId, module) {}

int TComboBox::AddString(const char* text) {
    QComboBox* combo = comboOf(HWindow);
    if (!combo || !text)
        return CB_ERR;
    const QString item = fromWindows1252(text);
    combo->addItem(item);
    if (combo->isVisible())
        fitToItem(combo, item); // a hidden list is fitted when it is shown
    // addItem appends, so the third item returns 2.
    return combo->count() - 1;
}

int TComboBox::GetSelIndex() const {
    QComboBox* combo = comboOf(HWindow);
    return combo ? combo->currentIndex() : CB_ERR;
}

int TComboBox::SetSelIndex(int index) {
    QComboBox* combo = comboOf(HWindow);
    // QComboBox takes -1 as no current item, so it is let through. With 3 items, -1 to 2 are
    // accepted; other values leave the selection alone.
    if (!combo || index < -1 || index >= combo->count())
        return CB_ERR;
    combo->setCurrentIndex(index);
    return index;
}

int TComboBox::GetCount() const {
    QComboBox* combo = comboOf(HWindow);
    return combo ? combo->count() : CB_ERR;
}
