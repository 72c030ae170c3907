// SPDX-License-Identifier: MIT
// How windows are hidden and let go of the Wayland way (closing.h), driven on the offscreen
// platform with onWayland() answering yes and the frame updates that Qt delivers stood in for by
// the test: a window is hidden only after its last frame, deleted only when settled, kept when
// only the fallback hid it, and a combo box's list never leaves its parts apart.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "closing.h"
#include "toolkit.h"

namespace {

using zel::platform::dispose;
using zel::platform::hideAfterLastFrame;

// Holds back the frame updates Qt sends a window, so that only the test's own get through.
class UpdateGate final : public QObject {
public:
    explicit UpdateGate(QWindow* window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~UpdateGate() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The update Qt gives once no frame of the window is outstanding.
    void deliverFrameDone() {
        open_ = true;
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window_, &update);
        open_ = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == window_ && event->type() == QEvent::UpdateRequest && !open_;
    }

private:
    QPointer<QWindow> window_;
    bool open_ = false;
};

class Closing : public ::testing::Test {
protected:
    Closing() {
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        label = new QLabel(QStringLiteral("inside"), window);
        combo = new QComboBox(window);
        combo->addItems({QStringLiteral("V"), QStringLiteral("mV"), QStringLiteral("µV")});
        layout->addWidget(label);
        layout->addWidget(combo);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        gate = std::make_unique<UpdateGate>(window->windowHandle());
        zel::platform::setOnWaylandForTesting(true);
    }
    ~Closing() override {
        zel::platform::setOnWaylandForTesting(std::nullopt);
        gate.reset();
    }

    void hide() {
        const QPointer<QWidget> going(window.data());
        hideAfterLastFrame(window, [going] {
            if (going)
                going->hide();
        });
    }

    // Opens the combo box's list and waits until it shows.
    QWidget* openList() {
        combo->showPopup();
        QWidget* list = combo->view()->window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        return list;
    }

    QPointer<QWidget> window;
    QPointer<QLabel> label;
    QPointer<QComboBox> combo;
    std::unique_ptr<UpdateGate> gate;
};

TEST_F(Closing, AWindowIsHiddenAfterItsLastFrameAndThenDeleted) {
    hide();
    hide(); // a second request while one is pending changes nothing
    EXPECT_TRUE(window->isVisible()) << "hidden before its last frame was acknowledged";
    gate->deliverFrameDone();
    ASSERT_FALSE(window->isVisible());
    dispose(window);
    EXPECT_TRUE(window.isNull()) << "a settled window was kept";
}

TEST_F(Closing, AWindowHiddenByTheFallbackAloneIsKeptAndEmptied) {
    hide();
    // No frame is ever acknowledged: the fallback hides it (waits on events, not on a time).
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 60000));
    dispose(window);
    ASSERT_FALSE(window.isNull()) << "deleted though its last frame may still be in flight";
    EXPECT_TRUE(label.isNull()) << "what the window holds goes as anywhere else";
    EXPECT_TRUE(combo.isNull());
}

TEST_F(Closing, AListOpenedAndDismissedGoesWithItsBox) {
    QWidget* list = openList();
    combo->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 60000));
    hide();
    gate->deliverFrameDone();
    dispose(window);
    EXPECT_TRUE(window.isNull()) << "a dismissed list kept its window";
    EXPECT_TRUE(combo.isNull());
}

TEST_F(Closing, AListStillOpenKeepsItsBoxWholeUntilItsLastFrame) {
    QWidget* list = openList();
    const QPointer<QAbstractItemView> view(combo->view());
    dispose(window);
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(combo.isNull()) << "the box of a list that still shows was deleted";
    EXPECT_FALSE(view.isNull()) << "the list's parts were deleted apart from their box";
    EXPECT_TRUE(label.isNull());
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.isNull());
}

} // namespace
