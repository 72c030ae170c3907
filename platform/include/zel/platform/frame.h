// SPDX-License-Identifier: MIT
// A top-level framed window whose client area holds one client window.
#pragma once

#include "zel/platform/window.h"

class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);

    TWindow* GetClientWindow() const { return client_; }
    // The icon from `module`'s resources (this window's module when null); false when none.
    bool SetIcon(TModule* module, TResId iconId);

    void SetupWindow() override;
    void CloseWindow(int retVal = 0) override;

protected:
    HWND PerformCreate() override;

private:
    // The client at the frame's origin, and the frame its size when it shrinks to it.
    void FitToClient();

    TWindow* client_;
    bool shrinkToClient_;
    TModule* iconModule_ = nullptr;
    TResId iconId_{0};
    bool hasIcon_ = false;
};
