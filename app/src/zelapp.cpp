#include "zel/app/zelapp.h"

TZelApplication::TZelApplication() : TApplication("Cursor Location App"), Dialog(nullptr) {}

void TZelApplication::InitMainWindow() {
    EnableCtl3d(true);
    Dialog = new TZelDlg(nullptr, "ZelDlg");
    MainWindow = new TFrameWindow(nullptr, "Zel Calculator", Dialog, true, nullptr);
    MainWindow->SetIcon(this, "ZelIcon");
    MainWindow->Attr.Style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
}

bool TZelApplication::IdleAction(long) {
    if (Dialog && Dialog->Update)
        Dialog->UpdateDialog();
    return true;
}

int OwlMain(int, char*[]) {
    TZelApplication app;
    return app.Run();
}
