// SPDX-License-Identifier: MIT
// What a keystroke repaints in the tools window: the field, the cells and the picture whose
// contents change, never the window whole (its tab bar, the page's other inputs). Counted in
// paint events, under the offscreen platform, which paints into a backing store.
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "zel/tools/window.h"

namespace zel::tools {
namespace {

struct PaintCount : QObject {
    std::map<const QObject*, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    int of(const QObject* widget) const {
        const auto it = paints.find(widget);
        return it == paints.end() ? 0 : it->second;
    }
};

// Every answer in and every repaint it asked for made; events decide, not a time.
template <class Busy> void settle(Busy busy) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busy(); }, 60000));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class ToolsRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(760, 820);
        window.show();
        ASSERT_TRUE(test::activate(&window));
    }

    // Types a digit at the end of `field` and takes it away again, counting the paints.
    template <class Busy> void typeAndTakeBack(QLineEdit* field, Busy busy) {
        settle(busy);
        field->setFocus();
        field->end(false);
        settle(busy);
        count.paints.clear();
        qApp->installEventFilter(&count);
        QTest::keyClick(field, Qt::Key_1);
        settle(busy);
        QTest::keyClick(field, Qt::Key_Backspace);
        settle(busy);
        qApp->removeEventFilter(&count);
    }

    ToolsWindow window;
    PaintCount count;
};

const auto kNever = [] { return false; };

TEST_F(ToolsRepaintTest, StandardValueRepaintsItsTablesNotTheWindowNorAnUnchangedDrawing) {
    StandardPage& page = *window.standard();
    window.tabs->setCurrentIndex(0);
    // 4k7 and 4k70 are the same value: the same bands, so the drawing stays as painted.
    page.value.edit->setText(QStringLiteral("4k7"));
    typeAndTakeBack(page.value.edit, kNever);
    count.paints.clear();
    qApp->installEventFilter(&count);
    QTest::keyClick(page.value.edit, Qt::Key_0);
    settle(kNever);
    QTest::keyClick(page.value.edit, Qt::Key_Backspace);
    settle(kNever);
    qApp->removeEventFilter(&count);
    EXPECT_GT(count.of(page.value.edit), 0);
    EXPECT_EQ(count.of(page.drawing), 0);
    EXPECT_EQ(count.of(window.tabs->tabBar()), 0);
    EXPECT_EQ(count.of(page.series), 0);
    EXPECT_LE(count.of(page.results->viewport()), 2); // once an answer
}

TEST_F(ToolsRepaintTest, EveryPageRepaintsWhatChangesNotTheWindow) {
    struct Case {
        int index;
        QLineEdit* field;
        QWidget* other;           // an input of the page that the answer leaves alone
        QWidget* table = nullptr; // painted once an answer where the answer is made at once
    };
    MarkingPage& marking = *window.marking();
    NetworkPage& network = *window.network();
    DividerPage& divider = *window.divider();
    LedPage& led = *window.led();
    marking.code.edit->setText(QStringLiteral("472"));
    network.target.edit->setText(QStringLiteral("4k7"));
    divider.vin.edit->setText(QStringLiteral("5"));
    divider.vout.edit->setText(QStringLiteral("3.3"));
    led.supply.edit->setText(QStringLiteral("12"));
    led.forward.edit->setText(QStringLiteral("2"));
    led.current.edit->setText(QStringLiteral("0.02"));
    const auto searching = [&] { return network.searching() || divider.searching(); };
    const Case cases[] = {
        {1, marking.code.edit, marking.count, marking.results->viewport()},
        {2, network.target.edit, network.parts},
        {3, divider.vout.edit, divider.vin.edit},
        {4, led.current.edit, led.supply.edit, led.results->viewport()},
    };
    for (const Case& c : cases) {
        window.tabs->setCurrentIndex(c.index);
        typeAndTakeBack(c.field, searching);
        SCOPED_TRACE(window.tabs->tabText(c.index).toStdString());
        EXPECT_GT(count.of(c.field), 0);
        EXPECT_EQ(count.of(window.tabs->tabBar()), 0);
        EXPECT_EQ(count.of(c.other), 0);
        if (c.table) {
            EXPECT_LE(count.of(c.table), 2);
        }
    }
}

} // namespace
} // namespace zel::tools
