// SPDX-License-Identifier: MIT
// Control objects bound by id to a control of their dialog's template.
#pragma once

#include "zel/platform/window.h"

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
};

// A single-line entry field; textLimit 0 sets no limit.
class TEdit : public TControl {
public:
    TEdit(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);
    void SetupWindow() override;

private:
    unsigned textLimit_;
};

// A list whose closed box shows the selected item. The text limit is accepted for the
// classic signature; no list operation depends on it.
class TComboBox : public TControl {
public:
    TComboBox(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

    // Appends `text` (Windows-1252); returns its index, or CB_ERR.
    int AddString(const char* text);
    // The selected index, or -1 when nothing is selected.
    int GetSelIndex() const;
    // Selects `index` (-1 selects nothing); returns it, or CB_ERR when out of range.
    int SetSelIndex(int index);
    int GetCount() const;
};
