// SPDX-License-Identifier: MIT
#include "closing.h"

#include "toolkit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace zel::platform {
namespace {

// A compositor that draws nothing of a window (it is minimised, or its output is off) sends no
// frame acknowledgements for it; the window is hidden anyway after this long.
constexpr int kUnacknowledgedMs = 500;

const char* const kHidingProperty = "zelHidingAfterLastFrame";
// Set on a window hidden with its last frame acknowledged and that frame's callback over: the
// frame thread has nothing more to do with it, so it may be destroyed.
const char* const kSettledProperty = "zelSettled";

// Waits on a window's platform window for the update Qt delivers once no frame of it is
// outstanding, and hides the window then, instead of painting.
class LastFrameWatch final : public QObject {
public:
    LastFrameWatch(QWidget* window, QWindow* handle, std::function<void()> hide)
        : QObject(QCoreApplication::instance()), window_(window), handle_(handle),
          hide_(std::move(hide)) {
        handle->installEventFilter(this);
        QTimer::singleShot(kUnacknowledgedMs, this, [this] { finish(false); });
        handle->requestUpdate();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != handle_ || event->type() != QEvent::UpdateRequest)
            return false;
        // Asking again takes the window's frame lock, which the frame thread holds until the
        // callback that let this update through is over: once it returns, that thread is done
        // with the window.
        handle_->requestUpdate();
        finish(true);
        return true; // nothing more is drawn in a window that is going
    }

private:
    void finish(bool settled) {
        if (!hide_)
            return;
        if (handle_)
            handle_->removeEventFilter(this);
        std::function<void()> hide = std::move(hide_);
        hide_ = nullptr;
        if (window_) {
            window_->setProperty(kHidingProperty, QVariant());
            window_->setProperty(kSettledProperty, settled);
            hide();
        }
        deleteLater();
    }

    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    std::function<void()> hide_;
};

// Emptied windows whose platform windows must outlive the frame thread.
std::vector<QWidget*>& kept() {
    static auto* windows = new std::vector<QWidget*>;
    return *windows;
}

// Windows that Qt shows and hides by itself (a combo box's list, a tooltip). Its hide takes the
// frame lock and drops the window's frame callback, so once hidden such a window is settled; its
// parts belong to the widget that owns it and go with that widget, never apart.
bool isToolkitPopup(const QWidget* widget) {
    return widget->isWindow() &&
           (widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip);
}

// Whether `widget` is, or holds, a top-level window whose platform window the frame thread may
// still use.
bool holdsPlatformWindow(const QWidget* widget) {
    if (widget->isWindow() && widget->windowHandle()) {
        if (widget->isVisible())
            return true;
        if (!isToolkitPopup(widget) && !widget->property(kSettledProperty).toBool())
            return true;
    }
    for (const QObject* child : widget->children())
        if (auto* w = qobject_cast<const QWidget*>(child); w && holdsPlatformWindow(w))
            return true;
    return false;
}

// Whether `widget` is, or holds, a window of ours (not a toolkit popup) that the frame thread may
// still use; such a window is emptied and kept, while what holds only popups is kept whole.
bool holdsOwnWindow(const QWidget* widget) {
    if (isToolkitPopup(widget))
        return false;
    if (widget->isWindow() && widget->windowHandle() &&
        (widget->isVisible() || !widget->property(kSettledProperty).toBool()))
        return true;
    for (const QObject* child : widget->children())
        if (auto* w = qobject_cast<const QWidget*>(child); w && holdsOwnWindow(w))
            return true;
    return false;
}

// Keeps `widget` whole to the end of the process, inside the window kept with it: a control whose
// popup still shows (the window closed with a list open). The popup is hidden the Wayland way; the
// control and its parts stay together, as the toolkit made them.
void keepWhole(QWidget* widget) {
    for (QWidget* popup : widget->findChildren<QWidget*>())
        if (isToolkitPopup(popup) && popup->isVisible()) {
            const QPointer<QWidget> going(popup);
            hideAfterLastFrame(popup, [going] {
                if (going)
                    going->hide();
            });
        }
    if (std::find(kept().begin(), kept().end(), widget) == kept().end())
        kept().push_back(widget);
}

} // namespace

void hideAfterLastFrame(QWidget* window, std::function<void()> hide) {
    QWindow* handle = window->windowHandle();
    if (!onWayland() || !window->isWindow() || !window->isVisible() || !handle) {
        hide();
        return;
    }
    if (window->property(kHidingProperty).toBool())
        return;
    window->setProperty(kHidingProperty, true);
    new LastFrameWatch(window, handle, std::move(hide));
}

bool endModalAfterLastFrame(QDialog* box, int result) {
    if (!onWayland())
        return false;
    const QPointer<QDialog> going(box);
    hideAfterLastFrame(box, [going, result] {
        if (!going)
            return;
        going->setResult(result);
        going->hide(); // ends the box's exec() as done() would, without closing its window
    });
    return true;
}

void dispose(QWidget* window, bool later) {
    if (!onWayland() || !holdsPlatformWindow(window)) {
        if (later)
            window->deleteLater();
        else
            delete window;
        return;
    }
    // What the window holds goes as anywhere else, so nothing in it outlives the objects it
    // reports to; the window itself stays, empty, and so does every box inside it.
    const QObjectList children = window->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && holdsOwnWindow(widget))
            dispose(widget, later);
        else if (widget && holdsPlatformWindow(widget))
            keepWhole(widget);
        else if (later)
            child->deleteLater();
        else
            delete child;
    }
    if (std::find(kept().begin(), kept().end(), window) == kept().end())
        kept().push_back(window);
}

} // namespace zel::platform
