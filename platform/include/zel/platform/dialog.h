// SPDX-License-Identifier: MIT
// Dialogs made from a template of the module's resources: modeless (Create, or as a frame's
// client) or modal (Execute). Command 1 (OK) and command 2 (Cancel) close them.
#pragma once

#include "zel/platform/window.h"

struct TDialogPrivate;

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
    ~TDialog() override;

    // Makes the dialog from its template, runs it modally and returns the code it was
    // closed with.
    int Execute();
    bool IsModal() const;

    void SetupWindow() override;
    // Ends a modal run with retVal, or destroys a modeless dialog's window.
    void Destroy(int retVal = 0) override;
    bool Find(TEventInfo& info, TEqualOperator equal = nullptr) override;

    void CmOk();
    void CmCancel();
    // The widgets paint themselves; a dialog draws nothing of its own.
    void EvPaint();

    // The window of the template's control `id`, once the dialog's window exists.
    HWND GetDlgItem(int id) const;

protected:
    HWND PerformCreate() override;

private:
    static const TResponseTableEntry ResponseTable[];
    friend struct TDialogPrivate;
    TResId resId_;
    std::unique_ptr<TDialogPrivate> dd_;
};
