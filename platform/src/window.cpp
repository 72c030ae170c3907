// SPDX-License-Identifier: MIT
#include "zel/platform/window.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "closing.h"
#include "text.h"
#include "widget_link.h"
#include "window_flags.h"

using namespace zel::platform;

// Only the object is made here; its widget comes later, from Create or Bind. parent_ starts null
// so that SetParent alone joins the two sides of the link.
TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : parent_(nullptr), title_(title ? title : ""), module_(module),
      d_(std::make_unique<TWindowPrivate>()) {
    // Without a parent the default style lacks WS_VISIBLE, so Create leaves such a window hidden
    // until Show.
    Attr.Style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    SetParent(parent);
}

// Each child's destructor takes it out of children_ through SetParent, which is what ends the
// loop.
TWindow::~TWindow() {
    // Children go first, while the widgets they stand for still exist.
    while (!children_.empty())
        delete children_.back();
    SetParent(nullptr);
    QWidget* widget = d_->widget.data();
    const bool owns = d_->ownsWidget;
    TWindowPrivate::detach(*this);
    if (owns && widget)
        dispose(widget);
}

void TWindow::SetParent(TWindow* parent) {
    // Leaving the old list first keeps a window in one parent's list at most. Setting the same
    // parent again moves it to the end.
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
}

TApplication* TWindow::GetApplication() const {
    if (application_)
        return application_;
    return parent_ ? parent_->GetApplication() : nullptr;
}

TModule* TWindow::GetModule() const {
    if (module_)
        return module_;
    // The parent's answer wins over applicationModule_, which counts only at the top of the chain.
    return parent_ ? parent_->GetModule() : applicationModule_;
}

void TWindow::InstallApplication(TApplication* application, TModule* module,
                                 std::function<void()> destroyed) {
    application_ = application;
    applicationModule_ = module;
    destroyed_ = std::move(destroyed);
}

HWND TWindow::PerformCreate() {
    QWidget* parentWidget = parent_ ? TWindowPrivate::widgetOf(*parent_) : nullptr;
    QWidget* w = new QWidget(parentWidget);
    // A parent whose own widget does not exist yet also leads here, and the window then becomes
    // top-level.
    if (!parentWidget)
        w->setWindowFlags(windowFlagsFor(Attr.Style, Qt::Window));
    w->setWindowTitle(fromWindows1252(title_));
    // Unless both sizes are positive, Qt chooses the geometry and X and Y are ignored too.
    if (Attr.W > 0 && Attr.H > 0)
        w->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    return handleOf(w);
}

bool TWindow::Create() {
    if (HWindow)
        return true;
    QWidget* w = widgetOf(PerformCreate());
    if (!w)
        return false;
    // Attached before SetupWindow, because the children created there look up this widget as their
    // parent.
    TWindowPrivate::attach(*this, w, true);
    SetupWindow();
    // HWindow is tested again because set-up may have ended the window. Qt keeps a child added to
    // a visible parent hidden until it is shown.
    if (HWindow && (Attr.Style & WS_VISIBLE) && (Attr.Style & WS_CHILD))
        widgetOf(HWindow)->show();
    return HWindow != nullptr;
}

// The widget is bound as not owned, so neither Destroy nor the destructor disposes of it. A null
// handle only unlinks.
void TWindow::Bind(HWND window) {
    TWindowPrivate::detach(*this);
    if (window)
        TWindowPrivate::attach(*this, widgetOf(window), false);
}

void TWindow::SetBindToTemplate(int id) {
    Attr.Id = id;
    bindsToTemplate_ = true;
}

void TWindow::SetupWindow() {
    const std::vector<TWindow*> children = children_; // a child may add or remove others
    for (TWindow* child : children)
        if (child->autoCreate_ && !child->BindsToTemplate() && !child->HWindow)
            child->Create();
}

bool TWindow::CanClose() {
    // Children without a widget are not asked, and the first refusal ends the search.
    return std::all_of(children_.begin(), children_.end(),
                       [](TWindow* child) { return !child->HWindow || child->CanClose(); });
}

void TWindow::CloseWindow(int retVal) {
    if (CanClose())
        Destroy(retVal);
}

// Does not ask CanClose; CloseWindow does. Without a widget it returns early and destroyed_ is not
// called.
void TWindow::Destroy(int) {
    QWidget* widget = d_->widget.data();
    if (!widget)
        return;
    const bool owns = d_->ownsWidget;
    TWindowPrivate::detach(*this);
    // The hiding may run later, when the widget could already be deleted; the QPointer is then
    // null.
    const QPointer<QWidget> going(widget);
    hideAfterLastFrame(widget, [going] {
        if (going)
            going->hide();
    });
    if (owns)
        dispose(widget, true); // it may be inside one of its own event handlers
    if (destroyed_)
        destroyed_();
}

void TWindow::Show(int cmdShow) {
    QWidget* w = widgetOf(HWindow);
    if (!w)
        return;
    w->setVisible(cmdShow != SW_HIDE);
    // Showing a top-level window activates it, with or without a window manager to do so, so
    // that the keyboard reaches it at once.
    if (cmdShow != SW_HIDE && w->isWindow())
        w->activateWindow();
}

namespace {

// A message box that goes as every top-level window goes (closing.h).
class MessageBoxWidget final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    // The base class ends the box only when endModalAfterLastFrame returns false.
    void done(int result) override {
        if (!endModalAfterLastFrame(this, result))
            QMessageBox::done(result);
    }
};

} // namespace

int TWindow::MessageBox(const char* text, const char* caption, unsigned) {
    // A caption, a system menu and a modal frame, as the home system's message boxes have.
    constexpr std::uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    auto* box = new MessageBoxWidget(widgetOf(HWindow));
    // The top margin is the height of the box's own title bar, or 0 where it has none.
    box->setContentsMargins(0, makeTopLevel(box, style, Qt::Dialog), 0, 0);
    box->setWindowTitle(fromWindows1252(caption ? caption : ""));
    // Plain text keeps characters such as < from being read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(fromWindows1252(text ? text : ""));
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->exec();
    dispose(box);
    // The answer is IDOK however the box was closed, as OK is its only button.
    return IDOK;
}

bool TWindow::Find(TEventInfo& info, TEqualOperator equal) {
    info.Object = this;
    return TEventHandler::Find(info, equal);
}

// False means that no entry matched and nothing was dispatched.
bool TWindow::HandleMessage(unsigned msg, int id) {
    TEventInfo info(msg, id);
    if (!Find(info))
        return false;
    Dispatch(info);
    return true;
}
