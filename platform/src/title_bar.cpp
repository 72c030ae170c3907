// SPDX-License-Identifier: MIT
#include "title_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>
#include <vector>

#include "accessible.h"
#include "compositor.h"
#include "toolkit.h"

namespace zel::platform {
namespace {

std::optional<bool> gOwnTitleBars; // set by tests
std::function<void(QWindow*)> gMover = [](QWindow* window) { window->startSystemMove(); };

// The bar's colours: the palette's highlight marks the active window, as the desktops do.
struct BarColours {
    QColor ground, text;
};
BarColours barColours(const QWidget* bar) {
    const QPalette& p = bar->palette();
    if (bar->window()->isActiveWindow())
        return {p.color(QPalette::Active, QPalette::Highlight),
                p.color(QPalette::Active, QPalette::HighlightedText)};
    return {p.color(QPalette::Inactive, QPalette::Window).darker(108),
            p.color(QPalette::Inactive, QPalette::WindowText)};
}

// Draws and runs a title bar as a child widget laid across the top of a top-level window.
// addTitleBar decides whether one is needed, makes the window frameless and builds the bar from
// the flags it was given. The bar then watches the window's events to follow its width, title and
// activation, and its buttons act directly on the window. Nothing else records the bar:
// titleBarHeight finds it again by its object name.
enum class Button { Minimise, Maximise, Close };

class BarButton final : public QAbstractButton {
public:
    BarButton(Button kind, QWidget* bar) : QAbstractButton(bar), kind_(kind) {
        setFocusPolicy(Qt::NoFocus); // the window's tab order stays its own
        // Repaints the button as the pointer enters and leaves, which the highlight in paintEvent
        // depends on.
        setAttribute(Qt::WA_Hover);
        setAccessibleName(kind == Button::Close      ? QStringLiteral("Close")
                          : kind == Button::Minimise ? QStringLiteral("Minimise")
                                                     : QStringLiteral("Maximise"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const BarColours colours = barColours(parentWidget());
        if (isDown() || underMouse())
            p.fillRect(rect(), colours.ground.lightness() < 128 ? colours.ground.lighter(140)
                                                                : colours.ground.darker(115));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colours.text, 1.5));
        const qreal s = height() / 3.5;
        const QPointF c = QRectF(rect()).center();
        switch (kind_) {
        case Button::Close:
            p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
            p.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
            break;
        case Button::Minimise:
            p.drawLine(c + QPointF(-s, s), c + QPointF(s, s));
            break;
        case Button::Maximise:
            p.drawRect(QRectF(c - QPointF(s, s), c + QPointF(s, s)));
            break;
        }
    }

private:
    Button kind_;
};

// The one-pixel line round a window without the compositor's frame, so that a box over the
// calculator keeps its edges. A focus frame, because assistive technology skips those: the
// line is no part of the window's contents.
class WindowEdge final : public QFocusFrame {
public:
    explicit WindowEdge(QWidget* window) : QFocusFrame(window) { fit(); }
    void fit() {
        const QRect all = parentWidget()->rect();
        setGeometry(all);
        setMask(QRegion(all).subtracted(QRegion(all.adjusted(1, 1, -1, -1))));
        raise(); // above every control, which only its outermost pixels cover
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

class TitleBar final : public QWidget {
public:
    TitleBar(QWidget* window, Qt::WindowFlags flags)
        : QWidget(window), edge_(new WindowEdge(window)) {
        setObjectName(QStringLiteral("zelTitleBar"));
        // A screen reader hears the bar as the window's title bar, named by its title.
        announceAs(this, QAccessible::TitleBar);
        setFont(QGuiApplication::font()); // the same bar on every window, whatever its font
        setAccessibleName(window->windowTitle());
        setFixedHeight(fontMetrics().height() + 12);
        const int side = height() - 6;
        // Left to right as the desktops have them: minimise, maximise, close.
        if (flags & Qt::WindowMinimizeButtonHint)
            add(Button::Minimise, side, [window] { window->showMinimized(); });
        if (flags & Qt::WindowMaximizeButtonHint)
            add(Button::Maximise, side, [window] {
                window->isMaximized() ? window->showNormal() : window->showMaximized();
            });
        if (flags & Qt::WindowCloseButtonHint)
            add(Button::Close, side, [window] { window->close(); });
        // First among the window's children: a screen reader reaches the title before the
        // controls. Nothing overlaps it, so the stacking this also sets does not show.
        for (QObject* child : window->children())
            if (auto* first = qobject_cast<QWidget*>(child); first && first != this) {
                stackUnder(first);
                break;
            }
        window->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            fit();
            break;
        case QEvent::Show: // controls made after the edge are raised above it until now
            edge_->fit();
            break;
        case QEvent::WindowTitleChange:
            setAccessibleName(window()->windowTitle());
            update();
            break;
        case QEvent::ActivationChange:
            update();
            for (QAbstractButton* button : buttons_)
                button->update();
            break;
        default:
            break;
        }
        return false;
    }
    // The compositor moves the window, as by a title bar of its own, once the pointer has
    // moved far enough with the button held: a click alone moves nothing (a move started on
    // the press and ended by a release that arrives at once can leave the compositor moving).
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            pressedAt_ = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressedAt_ || !(event->buttons() & Qt::LeftButton))
            return;
        if ((event->position().toPoint() - *pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
            return;
        pressedAt_.reset();
        if (QWindow* handle = window()->windowHandle())
            gMover(handle);
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressedAt_.reset(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const BarColours colours = barColours(this);
        p.fillRect(rect(), colours.ground);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
        // The title centred on the whole bar, short of the buttons.
        const int clear = buttons_.empty() ? 0 : width() - buttons_.front()->x();
        const QRect room = rect().adjusted(clear, 0, -clear, 0);
        p.setPen(colours.text);
        p.drawText(room, Qt::AlignCenter,
                   fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room.width()));
    }

private:
    template <class Action> void add(Button kind, int side, Action action) {
        auto* button = new BarButton(kind, this);
        button->setFixedSize(side, side);
        connect(button, &QAbstractButton::clicked, this, action);
        buttons_.push_back(button);
    }
    void fit() {
        setGeometry(0, 0, window()->width(), height());
        int x = width() - 3;
        for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
            x -= (*it)->width();
            (*it)->move(x, 3);
            x -= 2;
        }
        edge_->fit();
    }
    WindowEdge* edge_;
    std::vector<QAbstractButton*> buttons_;
    std::optional<QPoint> pressedAt_;
};

} // namespace

bool ownTitleBars() {
    if (gOwnTitleBars)
        return *gOwnTitleBars;
    return onWayland() && qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION") &&
           !compositorDecoratesWindows();
}

// Call it before the window is shown, since changing the flags of a visible window hides it.
int addTitleBar(QWidget* window, Qt::WindowFlags flags) {
    if (!window->isWindow() || !(flags & Qt::WindowTitleHint) || !ownTitleBars())
        return 0;
    // Only the kind: Qt takes any button for a wish for its own title bar.
    window->setWindowFlags((flags & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    // The bar gets the original flags, because the window's own no longer hold the button hints.
    // The window owns the bar as its parent.
    return (new TitleBar(window, flags))->height();
}

// Only direct children are searched, so a bar deeper in the widget tree is not mistaken for this
// window's.
int titleBarHeight(const QWidget* window) {
    const auto* bar =
        window->findChild<QWidget*>(QStringLiteral("zelTitleBar"), Qt::FindDirectChildrenOnly);
    return bar ? bar->height() : 0;
}

void setOwnTitleBars(bool own) {
    gOwnTitleBars = own;
}

void setWindowMover(std::function<void(QWindow*)> move) {
    gMover = std::move(move);
}

} // namespace zel::platform
