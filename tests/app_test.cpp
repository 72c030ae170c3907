// The program's entry, run whole in this process: OwlMain builds the application and the
// toolkit itself, so the test's driver starts when the toolkit does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "gui_support.h"
#include "zel/app/zelapp.h"
#include "zel/resources/program.h"

namespace {

std::function<void()> gOnToolkitStart;

void toolkitStarted() {
    if (gOnToolkitStart)
        gOnToolkitStart();
}

struct Seen {
    bool aboutFirst = false;
    QString title, style, volts;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QRect geometry;
    QStringList arguments;
};

// Starts the program with `args`: closes the About box, types and calculates, then closes
// the main window. Returns OwlMain's result.
int runProgram(std::vector<std::string> args, Seen& seen) {
    gOnToolkitStart = [&seen] {
        zel::test::startModalWatchdog();
        zel::test::onNextModal([&seen](QWidget* box) {
            auto* main = reinterpret_cast<QWidget*>(TApplication::Current()->MainWindow->HWindow);
            seen.aboutFirst = box->windowTitle() == "About" && main && !main->isVisible();
            zel::test::pressOk(box);
            QTimer::singleShot(0, [&seen] {
                auto* app = static_cast<TZelApplication*>(TApplication::Current());
                auto* frame = reinterpret_cast<QWidget*>(app->MainWindow->HWindow);
                seen.title = frame->windowTitle();
                seen.geometry = frame->geometry();
                seen.style = QApplication::style()->name();
                seen.direction = QApplication::layoutDirection();
                seen.arguments = QCoreApplication::arguments();
                SetWindowText(app->Dialog->volts->HWindow, "12");
                SetWindowText(app->Dialog->ohms->HWindow, "2");
                app->Dialog->HandleCommand(24);
                seen.volts = reinterpret_cast<QLineEdit*>(app->Dialog->current->HWindow)->text();
                frame->close();
            });
        });
    };
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return zel::platform::RunProgram(static_cast<int>(args.size()), argv.data(),
                                     zel::res::program(), OwlMain);
}

TEST(Program, RunsUntilTheMainWindowClosesAndReturnsTheLoopsStatus) {
    Seen seen;
    EXPECT_EQ(runProgram({"zelcalc"}, seen), 0);
    EXPECT_TRUE(seen.aboutFirst);
    EXPECT_EQ(seen.title, "Zel Calculator");
    EXPECT_EQ(seen.volts, "6.0000");
    EXPECT_EQ(TApplication::Current(), nullptr); // the application is gone with OwlMain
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
    EXPECT_EQ(withArgs.volts, "6.0000");
}

} // namespace

int main(int argc, char** argv) {
    zel::test::prepareEnvironment();
    qAddPreRoutine(toolkitStarted);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
