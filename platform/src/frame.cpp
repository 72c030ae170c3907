// SPDX-License-Identifier: MIT
#include "zel/platform/frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <utility>

#include "accessible.h"
#include "placement.h"
#include "text.h"
#include "title_bar.h"
#include "widget_link.h"
#include "window_flags.h"
#include "zel/platform/module.h"
#include "zel/resources/format.h"

using namespace zel::platform;

namespace {

// The frame's own widget: closing it goes through the framework's CloseWindow, and a box that
// needs to know where the frame will appear has it fit its client first.
class FrameWidget final : public QWidget {
public:
    FrameWidget(TFrameWindow& owner, std::function<void()> settle)
        : owner_(owner), settle_(std::move(settle)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        owner_.CloseWindow(0);
    }
    bool event(QEvent* event) override {
        if (event->type() != settleEvent())
            return QWidget::event(event);
        settle_();
        return true;
    }

private:
    TFrameWindow& owner_;
    std::function<void()> settle_;
};

} // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd,
                           bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module), client_(clientWnd), shrinkToClient_(shrinkToClient) {
    if (client_)
        client_->SetParent(this);
}

bool TFrameWindow::SetIcon(TModule* module, TResId iconId) {
    iconModule_ = module;
    iconId_ = iconId;
    hasIcon_ = true;
    TModule* from = module ? module : GetModule();
    const zel::res::IconResource* icon = from ? from->FindIcon(iconId) : nullptr;
    if (!icon)
        return false;
    if (QWidget* w = widgetOf(HWindow))
        w->setWindowIcon(QPixmap(icon->xpm.data()));
    return true;
}

HWND TFrameWindow::PerformCreate() {
    QWidget* parentWidget = GetParent() ? widgetOf(GetParent()->HWindow) : nullptr;
    auto* w = new FrameWidget(*this, [this] { FitToClient(); });
    // Assistive technology sees the frame as the program's window, named by its title.
    announceAs(w, QAccessible::Window);
    if (parentWidget)
        w->setParent(parentWidget);
    makeTopLevel(w, Attr.Style, Qt::Window);
    w->setWindowTitle(fromWindows1252(Title()));
    return handleOf(w);
}

void TFrameWindow::SetupWindow() {
    if (hasIcon_)
        SetIcon(iconModule_, iconId_);
    TWindow::SetupWindow();
    QWidget* frame = widgetOf(HWindow);
    if (!frame)
        return;
    if (client_ && !client_->HWindow)
        client_->Create();
    if (QWidget* client = client_ ? widgetOf(client_->HWindow) : nullptr)
        client->show();
    FitToClient();
    centreUnplaced(frame);
}

void TFrameWindow::FitToClient() {
    QWidget* frame = widgetOf(HWindow);
    if (!frame)
        return;
    if (QWidget* client = client_ ? widgetOf(client_->HWindow) : nullptr) {
        const int top = titleBarHeight(frame); // a title bar of the frame's own, if any
        client->move(0, top);
        if (shrinkToClient_)
            frame->resize(client->width(), client->height() + top);
    }
    // Without a sizing border the size is the client's alone.
    if (!(Attr.Style & WS_THICKFRAME))
        frame->setFixedSize(frame->size());
}

void TFrameWindow::CloseWindow(int retVal) {
    if (!CanClose())
        return;
    // The client learns that it is closing before its window goes with the frame's.
    if (client_ && client_->HWindow)
        client_->CloseWindow(retVal);
    Destroy(retVal);
}
