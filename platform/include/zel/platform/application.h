// The program's module (its resources) and the application object that runs it.
#pragma once

#include <memory>

#include "zel/platform/window.h"

namespace zel::res {
struct ResourceSet;
struct DialogTemplate;
struct IconResource;
} // namespace zel::res

class TModule {
public:
    // A module over `resources`; null means the program's own, as the process entry set them.
    explicit TModule(const char* name, const zel::res::ResourceSet* resources = nullptr);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    const char* GetName() const { return name_.c_str(); }

    // Copies string `id` into `buffer`: at most maxCount - 1 characters and a NUL. Returns
    // the number copied; 0, with the buffer untouched, when there is no such string.
    int LoadString(unsigned id, char* buffer, int maxCount) const;

    // Names match without regard to case.
    const zel::res::DialogTemplate* FindDialog(const TResId& id) const;
    const zel::res::IconResource* FindIcon(const TResId& id) const;

    // What the process entry records: the program's resources and its name.
    static void SetProgramResources(const zel::res::ResourceSet* resources);
    static void SetProgramName(const char* name);
    static const char* ProgramName();

private:
    std::string name_;
    const zel::res::ResourceSet* resources_;
};

struct TApplicationPrivate;

class TApplication : public TModule {
public:
    explicit TApplication(const char* name = nullptr,
                          const zel::res::ResourceSet* resources = nullptr);
    ~TApplication() override;

    // InitMainWindow, then makes and shows the main window, then runs the message loop until
    // the main window is closed; returns the loop's status.
    int Run();

    // Called once by Run before any window exists; sets MainWindow.
    virtual void InitMainWindow();

    // Called whenever the main loop runs out of messages, with a count of the calls since
    // the last one that returned false. True asks to be called again at the next idle moment.
    virtual bool IdleAction(long idleCount);

    // The host's own look stands in for the three-dimensional one.
    void EnableCtl3d(bool enable = true) { ctl3d_ = enable; }
    bool Ctl3dEnabled() const { return ctl3d_; }

    // Owned by the application.
    TFrameWindow* MainWindow = nullptr;

    static TApplication* Current();

    // Ends the main loop with `status` (at once if it has not started).
    void EndRun(int status);

private:
    int MessageLoop();
    bool ctl3d_ = false;
    std::unique_ptr<TApplicationPrivate> d_;
};
