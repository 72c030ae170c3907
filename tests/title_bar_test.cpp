// SPDX-License-Identifier: MIT
// The title bars that windows draw themselves where the compositor draws none: their edge,
// the active window's colour, the move that starts only once the pointer is dragged, and the
// bar first in what a screen reader reads. On Wayland (run by the compositor scripts with
// ZEL_EXPECT_OWN_TITLE_BAR), whether the bar is drawn at all.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include "gui_support.h"
#include "title_bar.h"
#include "window_flags.h"
#include "zel/platform/types.h"

namespace {

using namespace zel::platform;

constexpr std::uint32_t kFramed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// A window with our bar and a client below it that fills the rest, as the calculator's frame.
struct BarredWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* client = nullptr;
    QWidget* bar = nullptr;
    explicit BarredWindow(const char* title) {
        window->setWindowTitle(QString::fromLatin1(title));
        const int top = makeTopLevel(window.get(), kFramed, Qt::Window);
        client = new QWidget(window.get());
        client->setAutoFillBackground(true);
        QPalette green = client->palette();
        green.setColor(QPalette::Window, Qt::green);
        client->setPalette(green);
        client->setGeometry(0, top, 200, 80);
        new QPushButton(QStringLiteral("Inside"), client);
        window->setFixedSize(200, top + 80);
        bar = window->findChild<QWidget*>(QStringLiteral("zelTitleBar"));
    }
};

class OwnTitleBar : public ::testing::Test {
protected:
    void SetUp() override { setOwnTitleBars(true); }
    void TearDown() override {
        setOwnTitleBars(false);
        setWindowMover([](QWindow* w) { w->startSystemMove(); });
    }
};

void send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, to->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

TEST_F(OwnTitleBar, MovesTheWindowOnlyOnceDraggedPastTheDragDistance) {
    BarredWindow w("Drag");
    ASSERT_NE(w.bar, nullptr);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    int moves = 0;
    setWindowMover([&](QWindow* handle) {
        EXPECT_EQ(handle, w.window->windowHandle());
        ++moves;
    });
    const int d = QApplication::startDragDistance();
    const QPoint at(20, w.bar->height() / 2);

    // A click, however short, moves nothing.
    send(w.bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(w.bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(moves, 0);

    send(w.bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(w.bar, QEvent::MouseMove, at + QPoint(d - 1, 0), Qt::LeftButton);
    send(w.bar, QEvent::MouseMove, at + QPoint(0, 1 - d), Qt::LeftButton);
    EXPECT_EQ(moves, 0) << "moved within the drag distance of " << d;
    send(w.bar, QEvent::MouseMove, at + QPoint(d / 2, d - d / 2), Qt::LeftButton);
    EXPECT_EQ(moves, 1);
    send(w.bar, QEvent::MouseMove, at + QPoint(3 * d, 0), Qt::LeftButton);
    EXPECT_EQ(moves, 1) << "one move a press";
    send(w.bar, QEvent::MouseButtonRelease, at, Qt::NoButton);

    // Passing over the bar without the button held moves nothing either.
    send(w.bar, QEvent::MouseMove, at + QPoint(3 * d, 0), Qt::NoButton);
    EXPECT_EQ(moves, 1);
}

// The accessible children of `window`, by role and name.
std::vector<std::pair<QAccessible::Role, QString>> accessibleChildren(QWidget* window) {
    std::vector<std::pair<QAccessible::Role, QString>> seen;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        EXPECT_FALSE(qobject_cast<QFocusFrame*>(child->object())) << "the edge is no content";
        seen.emplace_back(child->role(), child->text(QAccessible::Name));
    }
    return seen;
}

TEST_F(OwnTitleBar, IsTheWindowsFirstAccessibleChildNamedByItsTitle) {
    BarredWindow frame("Zel Calculator");
    frame.window->show();
    const auto frameChildren = accessibleChildren(frame.window.get());
    ASSERT_EQ(frameChildren.size(), 2u); // the bar and the client; no edge
    EXPECT_EQ(frameChildren[0].first, QAccessible::TitleBar);
    EXPECT_EQ(frameChildren[0].second, "Zel Calculator");

    // A message box has made its own children before it gets the bar.
    QMessageBox box;
    box.setText(QStringLiteral("Must enter exactly two known parameters!"));
    box.setContentsMargins(0, makeTopLevel(&box, WS_POPUP | WS_CAPTION | DS_MODALFRAME, Qt::Dialog),
                           0, 0);
    box.setWindowTitle(QStringLiteral("ERROR"));
    box.show();
    const auto boxChildren = accessibleChildren(&box);
    ASSERT_GE(boxChildren.size(), 3u);
    EXPECT_EQ(boxChildren[0].first, QAccessible::TitleBar);
    EXPECT_EQ(boxChildren[0].second, "ERROR");
    for (std::size_t i = 1; i < boxChildren.size(); ++i)
        EXPECT_NE(boxChildren[i].first, QAccessible::TitleBar);
}

TEST_F(OwnTitleBar, ScreenshotShowsTheEdgeAndWhichWindowIsActive) {
    BarredWindow first("First"), second("Second");
    first.window->show();
    second.window->move(300, 0);
    second.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.window.get()));
    const QPalette& palette = first.window->palette();
    const QRgb edge = palette.color(QPalette::Shadow).rgb();

    ASSERT_TRUE(zel::test::activate(first.window.get()));
    const QImage active = first.window->grab().toImage();
    ASSERT_TRUE(zel::test::activate(second.window.get()));
    const QImage inactive = first.window->grab().toImage();
    ASSERT_EQ(active.size(), first.window->size());

    const int w = active.width(), h = active.height(), barMiddle = first.bar->height() / 2;
    for (const QImage* shot : {&active, &inactive}) {
        // The edge, over the bar and over the client alike, and the client just inside it.
        for (const QPoint p : {QPoint(0, barMiddle), QPoint(w - 1, barMiddle), QPoint(w / 2, 0),
                               QPoint(0, h - 5), QPoint(w - 1, h - 5), QPoint(w / 2, h - 1)})
            EXPECT_EQ(shot->pixel(p), edge) << p.x() << "," << p.y();
        EXPECT_EQ(shot->pixel(1, h - 5), QColor(Qt::green).rgb());
        EXPECT_EQ(shot->pixel(w - 2, h - 2), QColor(Qt::green).rgb());
    }
    const QPoint onBar(4, barMiddle);
    EXPECT_EQ(active.pixel(onBar), palette.color(QPalette::Active, QPalette::Highlight).rgb());
    EXPECT_NE(inactive.pixel(onBar), active.pixel(onBar));
    EXPECT_NE(inactive.pixel(onBar), palette.color(QPalette::Inactive, QPalette::Window).rgb())
        << "an inactive bar still stands out from the window";
}

// Under a real compositor: ours where it draws no title bars (weston, mutter), none where it
// does (sway, KWin), and Qt then asks the compositor for its own.
TEST(WaylandTitleBar, DrawnOnlyWhereTheCompositorDecoratesNoWindows) {
    const char* expected = std::getenv("ZEL_EXPECT_OWN_TITLE_BAR");
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !expected)
        GTEST_SKIP() << "for a Wayland compositor, with ZEL_EXPECT_OWN_TITLE_BAR";
    const bool own = std::string(expected) == "1";
    EXPECT_EQ(ownTitleBars(), own);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Wayland"));
    EXPECT_EQ(makeTopLevel(&window, kFramed, Qt::Window) > 0, own);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(titleBarHeight(&window) > 0, own);
    EXPECT_EQ(window.windowFlags().testFlag(Qt::FramelessWindowHint), own);
}

} // namespace
