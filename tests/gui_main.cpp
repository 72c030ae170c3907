// SPDX-License-Identifier: MIT
// The main of the tests that drive real widgets: one toolkit for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

#include "gui_support.h"

int main(int argc, char** argv) {
    zel::test::prepareEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    zel::test::startModalWatchdog();
    return RUN_ALL_TESTS();
}
