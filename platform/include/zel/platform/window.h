// SPDX-License-Identifier: MIT
// Window objects. A window object exists before its window does: Create (or a parent's
// creation, or Execute) makes the window, and SetupWindow then runs on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zel/platform/events.h"

class TApplication;
class TModule;
struct TWindowPrivate;

struct TWindowAttr {
    std::uint32_t Style = 0; // read when the window is made
    int X = 0, Y = 0, W = 0, H = 0;
    int Id = 0;
};

class TWindow : public TEventHandler {
public:
    // The parent owns its child window objects and deletes them with itself.
    explicit TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND HWindow = nullptr;
    TWindowAttr Attr;

    TWindow* GetParent() const { return parent_; }
    void SetParent(TWindow* parent);
    const std::vector<TWindow*>& Children() const { return children_; }
    // The application that runs this window or one of its ancestors, if any.
    TApplication* GetApplication() const;
    // The module given at construction, else the parent's, else the running application.
    TModule* GetModule() const;

    // Installed by the application on the window it runs as its main window: the windows
    // below find their application and default module here, and `destroyed` is called when
    // this window's window goes.
    void InstallApplication(TApplication* application, TModule* module,
                            std::function<void()> destroyed);
    const std::string& Title() const { return title_; }

    // Makes the window, then its auto-created children, then runs SetupWindow.
    virtual bool Create();
    virtual void SetupWindow();
    virtual bool CanClose();
    virtual void CloseWindow(int retVal = 0);
    virtual void Destroy(int retVal = 0);
    void Show(int cmdShow);

    // The window is then made together with its parent's window.
    void EnableAutoCreate() { autoCreate_ = true; }

    // A modal box owned by this window, with one OK button; returns when dismissed.
    int MessageBox(const char* text, const char* caption = nullptr, unsigned type = MB_OK);

    // Routes a message through the response tables; unmatched messages are left alone.
    bool HandleMessage(unsigned msg, int id = 0);
    bool HandleCommand(int id) { return HandleMessage(WM_COMMAND_CODE, id); }

    bool Find(TEventInfo& info, TEqualOperator equal = nullptr) override;

protected:
    // Makes this object's own window; the default is a plain child window or top-level window.
    virtual HWND PerformCreate();
    // Binds this object to an existing window instead of making one.
    void Bind(HWND window);
    // Children constructed for a control of their parent's template: bound, not made.
    void SetBindToTemplate(int id);
    bool BindsToTemplate() const { return bindsToTemplate_; }

private:
    friend struct TWindowPrivate;
    friend class TDialog;

    TWindow* parent_;
    std::vector<TWindow*> children_;
    std::string title_;
    TModule* module_;
    TApplication* application_ = nullptr;
    TModule* applicationModule_ = nullptr;
    std::function<void()> destroyed_;
    bool autoCreate_ = false;
    bool bindsToTemplate_ = false;
    std::unique_ptr<TWindowPrivate> d_;
};
