// SPDX-License-Identifier: MIT
#include "title_bar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace zel::platform {
namespace {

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
        if (isDown() || underMouse())
            p.fillRect(rect(), palette().color(QPalette::Mid));
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::WindowText), 1.5);
        p.setPen(pen);
        // Half the glyph's extent: a 21-pixel button gives 6, so the cross spans 12 pixels about
        // the centre.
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

class TitleBar final : public QWidget {
public:
    TitleBar(QWidget* window, Qt::WindowFlags flags) : QWidget(window) {
        setObjectName(QStringLiteral("zelTitleBar"));
        // Set explicitly, or the bar would inherit a font set on the window. It must come before
        // the height, which is measured from it, and the button size follows from that: a font
        // height of 16 gives a bar of 28 and buttons of 22, with 3 pixels above and below.
        setFont(QGuiApplication::font());
        setFixedHeight(fontMetrics().height() + 12);
        setAccessibleName(window->windowTitle());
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
        // No layout manages the bar, so it learns of the window's changes through this filter.
        window->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            fit();
            break;
        case QEvent::WindowTitleChange:
            setAccessibleName(window()->windowTitle());
            update();
            break;
        case QEvent::ActivationChange:
            update();
            break;

        default:
            break;
        }
        // The events are only observed; the window still handles them itself.
        return false;
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The compositor moves the window, as it does by a title bar of its own.
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool active = window()->isActiveWindow();
        const QColor ground = palette().color(QPalette::Window);
        p.fillRect(rect(), active ? ground.darker(112) : ground.darker(104));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
        // The title centred on the whole bar, short of the buttons.
        const int clear = buttons_.empty() ? 0 : width() - buttons_.front()->x();
        const QRect room = rect().adjusted(clear, 0, -clear, 0);
        p.setPen(
            palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText));
        p.drawText(room, Qt::AlignCenter,
                   fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room.width()));
    }

private:
    // Callers add buttons from left to right; fit and paintEvent rely on that order.
    template <class Action> void add(Button kind, int side, Action action) {
        auto* button = new BarButton(kind, this);
        button->setFixedSize(side, side);
        connect(button, &QAbstractButton::clicked, this, action);
        buttons_.push_back(button);
    }
    // Places the buttons from the right edge inwards, last added first, with 2 pixels between
    // them.
    void fit() {
        setGeometry(0, 0, window()->width(), height());
        int x = width() - 3;
        for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
            x -= (*it)->width();
            (*it)->move(x, 3);
            x -= 2;
        }
        // Keeps the bar above sibling widgets created after it.
        raise();
    }
    std::vector<QAbstractButton*> buttons_;
};

// Any non-empty value of the variable counts, even "0".
bool ownTitleBars() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION");
}

} // namespace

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

} // namespace zel::platform
