// SPDX-License-Identifier: MIT
// The program's entry, run whole in this process: OwlMain builds the application and the
// toolkit itself, so the test's driver starts when the toolkit does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "gui_support.h"
#include "zel/app/zelapp.h"

namespace {

std::function<void()> gOnToolkitStart;

void toolkitStarted() {
    if (gOnToolkitStart)
        gOnToolkitStart();
}

struct Seen {
    bool aboutFirst = false;
    QString title, style, current;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QRect geometry;
    QStringList arguments;
    QString picked;
};

// Starts the program with `args`: closes the About box, types and calculates, then closes
// the main window. Returns OwlMain's result.
// The program's own windows, found as a user finds them: by title and by label.
QWidget* mainWindow(const QWidget* except = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->windowTitle() == "Zel Calculator")
            return w;
    return nullptr;
}

template <class W> W* childNamed(QWidget* window, const QString& name) {
    for (W* w : window->findChildren<W*>())
        if (w->accessibleName() == name || w->property("text").toString() == name)
            return w;
    return nullptr;
}

// Runs `then` from the event loop once `window` has been shown (a box may take a frame to go).
void afterShown(QWidget* window, std::function<void()> then) {
    if (!window || window->isVisible()) {
        QTimer::singleShot(0, std::move(then));
        return;
    }
    struct Watch final : QObject {
        std::function<void()> then;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show && then) {
                QTimer::singleShot(0, std::exchange(then, nullptr));
                deleteLater();
            }
            return false;
        }
    };
    auto* watch = new Watch;
    watch->setParent(window);
    watch->then = std::move(then);
    window->installEventFilter(watch);
}

// The list whose selection reads `text`, as a user finds it.
QComboBox* listShowing(QWidget* window, const QString& text) {
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (box->currentText() == text)
            return box;
    return nullptr;
}

// Opens `box`'s list and waits until it shows.
QAbstractItemView* openList(QComboBox* box) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 60000)) << "no list opened";
    return view;
}

// Opens a unit list and dismisses it, picks "x10E4" from another and leaves the standard values
// open, as a user may before closing the window.
void useLists(QWidget* frame, QString& picked) {
    QComboBox* volts = listShowing(frame, "V");
    QComboBox* resistance = listShowing(frame, "x10E3(K)");
    QComboBox* standard = listShowing(frame, "1.00");
    ASSERT_TRUE(volts && resistance && standard);
    QAbstractItemView* view = openList(volts);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 60000));
    view = openList(resistance);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 60000));
    picked = resistance->currentText();
    openList(standard);
}

int runProgram(std::vector<std::string> args, Seen& seen, bool lists = false) {
    gOnToolkitStart = [&seen, lists] {
        zel::test::startModalWatchdog();
        zel::test::onNextModal([&seen, lists](QWidget* box) {
            QWidget* main = mainWindow(box);
            seen.aboutFirst = box->windowTitle() == "About" && main && !main->isVisible();
            zel::test::pressOk(box);
            afterShown(main, [&seen, lists] {
                QWidget* frame = mainWindow();
                ASSERT_NE(frame, nullptr);
                seen.title = frame->windowTitle();
                seen.geometry = frame->geometry();
                seen.style = QApplication::style()->name();
                seen.direction = QApplication::layoutDirection();
                seen.arguments = QCoreApplication::arguments();
                zel::test::typeInto(childNamed<QLineEdit>(frame, "Volts"), "12");
                zel::test::typeInto(childNamed<QLineEdit>(frame, "Resistance"), "2");
                zel::test::click(childNamed<QPushButton>(frame, "Calculate"));
                seen.current = childNamed<QLineEdit>(frame, "Current")->text();
                if (lists)
                    useLists(frame, seen.picked);
                frame->close();
            });
        });
    };
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return zel::platform::RunProgram(static_cast<int>(args.size()), argv.data(), OwlMain);
}

TEST(Program, RunsUntilTheMainWindowClosesAndReturnsTheLoopsStatus) {
    Seen seen;
    EXPECT_EQ(runProgram({"zelcalc"}, seen), 0);
    EXPECT_TRUE(seen.aboutFirst);
    EXPECT_EQ(seen.title, "Zel Calculator");
    EXPECT_EQ(seen.current, "6.0000");
    // The toolkit goes with the program, except on Wayland, where it is left for the end of
    // the process: its display teardown can deadlock.
    const bool wayland = std::getenv("WAYLAND_DISPLAY") && std::getenv("QT_QPA_PLATFORM") &&
                         std::string(std::getenv("QT_QPA_PLATFORM")).starts_with("wayland");
    EXPECT_EQ(QCoreApplication::instance() != nullptr, wayland);
}

// Closed after its lists were used, one still open: the process ends with the loop's status (on
// Wayland this crashed once any list had been opened).
TEST(Program, ClosesAfterItsListsWereOpened) {
    Seen seen;
    EXPECT_EQ(runProgram({"zelcalc"}, seen, true), 0);
    EXPECT_EQ(seen.current, "6.0000");
    EXPECT_EQ(seen.picked, "x10E4");
}

TEST(Program, IgnoresItsCommandLineIncludingTheToolkitsOptions) {
    Seen plain, withArgs;
    ASSERT_EQ(runProgram({"zelcalc"}, plain), 0);
    ASSERT_EQ(runProgram({"zelcalc", "-reverse", "-style", "windows", "-geometry", "40x30+5+5",
                          "-qwindowtitle", "Other", "-platform", "minimal", "--volts", "1", "x"},
                         withArgs),
              0);
    EXPECT_EQ(withArgs.arguments, QStringList{"zelcalc"});
    EXPECT_EQ(withArgs.direction, plain.direction);
    EXPECT_EQ(withArgs.direction, Qt::LeftToRight);
    EXPECT_EQ(withArgs.style, plain.style);
    EXPECT_EQ(withArgs.title, "Zel Calculator");
    EXPECT_EQ(withArgs.geometry.size(), plain.geometry.size());
    EXPECT_EQ(withArgs.current, "6.0000");
}

} // namespace

int main(int argc, char** argv) {
    zel::test::prepareEnvironment();
    qAddPreRoutine(toolkitStarted);
    ::testing::InitGoogleTest(&argc, argv);
    zel::platform::ExitProgram(RUN_ALL_TESTS());
}
