// SPDX-License-Identifier: MIT
// The application: a framed main window titled "Zel Calculator" whose client is the
// calculator dialog, and the idle hook that hands the live dialog its refresh.
#pragma once

#include "zel/dialog/zeldlg.h"
#include "zel/platform/framework.h"

class TZelApplication : public TApplication {
public:
    TZelApplication();

    void InitMainWindow() override;
    bool IdleAction(long idleCount) override;

    TZelDlg* Dialog; // owned by the main window, as its client
};

// The program's entry: runs the application and returns the message loop's status. The
// command line is not used.
int OwlMain(int argc, char* argv[]);
