// SPDX-License-Identifier: MIT
// zelcalc-tools: the resistor tools in a window of their own.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "zel/tools/start.h"
#include "zel/tools/window.h"

int main(int argc, char* argv[]) {
    const auto application = zel::tools::startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelcalc-tools"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zel Resistor Tools"));
    QApplication::setDesktopFileName(QStringLiteral("org.zelcalc.ResistorTools"));
    const auto settings = zel::tools::openSettings();
    zel::tools::ToolsWindow window(settings.get());
    window.show();
    // The icon theme is searched once the window is up: the search takes longer than the
    // window does, and the desktop shows the launcher's icon meanwhile.
    QTimer::singleShot(0, &window, [] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.zelcalc.ResistorTools")));
    });
    return QApplication::exec();
}
