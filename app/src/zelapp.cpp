// SPDX-License-Identifier: MIT
#include "zel/app/zelapp.h"

#include "zel/resources/program.h"
#include "zel/resources/resource.h"

// The program's own resources are the application's module.
TZelApplication::TZelApplication()
    : TApplication("Cursor Location App", &zel::res::program()), Dialog(nullptr) {}

void TZelApplication::InitMainWindow() {
    // Dialog is assigned before the frame is built because the frame takes it as its client; the
    // icon and style steps then need MainWindow set.
    EnableCtl3d(true);
    Dialog = new TZelDlg(nullptr, zel::res::kZelDlgName);
    MainWindow = new TFrameWindow(nullptr, "Zel Calculator", Dialog, true, nullptr);
    MainWindow->SetIcon(this, zel::res::kZelIconName);
    MainWindow->Attr.Style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
}

// Dialog stays null until InitMainWindow has run, hence the test before Update is read. The result
// is true whether or not a refresh was made.
bool TZelApplication::IdleAction(long) {
    if (Dialog && Dialog->Update)
        Dialog->UpdateDialog();
    return true;
}

int OwlMain(int, char*[]) {
    TZelApplication app;
    return app.Run();
}
