// SPDX-License-Identifier: MIT
// The main of the tests that drive real widgets: one toolkit for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "gui_support.h"

int main(int argc, char** argv) {
    zel::test::prepareEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    zel::test::startModalWatchdog();
    const int status = RUN_ALL_TESTS();
    // Run on a Wayland compositor, the tests end as the program does there: without the
    // toolkit's teardown, which can deadlock on Wayland.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
