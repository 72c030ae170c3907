// SPDX-License-Identifier: MIT
// The application object: makes its main window and runs the message loop until that window
// is closed.
#pragma once

#include <memory>

#include "zel/platform/frame.h"
#include "zel/platform/module.h"

struct TApplicationPrivate;

class TApplication : public TModule {
public:
    // The application is the program's own module: `resources` are what its windows load.
    explicit TApplication(const char* name = nullptr,
                          const zel::res::ResourceSet* resources = nullptr);
    ~TApplication() override;

    // InitInstance, then the message loop until the main window is closed; returns the loop's
    // status.
    int Run();

    // InitMainWindow, then makes and shows the main window. Run calls it; a test may call it
    // alone to drive the windows without the loop.
    virtual void InitInstance();

    // Called once by InitInstance before any window exists; sets MainWindow.
    virtual void InitMainWindow();

    // Called whenever the main loop runs out of messages, with a count of the calls since
    // the last one that returned false. True asks to be called again at the next idle moment.
    virtual bool IdleAction(long idleCount);

    // The host's own look stands in for the three-dimensional one.
    void EnableCtl3d(bool enable = true) { ctl3d_ = enable; }
    bool Ctl3dEnabled() const { return ctl3d_; }

    // Owned by the application.
    TFrameWindow* MainWindow = nullptr;

    // Ends the main loop with `status` (at once if it has not started).
    void EndRun(int status);

private:
    int MessageLoop();
    bool ctl3d_ = false;
    std::unique_ptr<TApplicationPrivate> d_;
};
