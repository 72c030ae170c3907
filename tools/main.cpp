// SPDX-License-Identifier: MIT
// zelcalc-tools: the resistor tools in a window of their own.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "zel/tools/start.h"
#include "zel/tools/window.h"

namespace {

// On Wayland the window and the toolkit are left to the end of the process: their teardown
// races the toolkit's event thread there (wl_proxy_unref's assertion, now and then).
QApplication* gLeftApplication = nullptr;
zel::tools::ToolsWindow* gLeftWindow = nullptr;

} // namespace

int main(int argc, char* argv[]) {
    auto application = zel::tools::startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelcalc-tools"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zel Resistor Tools"));
    QApplication::setDesktopFileName(QStringLiteral("org.zelcalc.ResistorTools"));
    const auto settings = zel::tools::openSettings();
    auto window = std::make_unique<zel::tools::ToolsWindow>(settings.get());
    window->show();
    // The icon theme is searched once the window is up: the search takes longer than the
    // window does, and the desktop shows the launcher's icon meanwhile.
    QTimer::singleShot(0, window.get(), [] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.zelcalc.ResistorTools")));
    });
    const int status = QApplication::exec();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        gLeftWindow = window.release();
        gLeftApplication = application.release();
    }
    return status;
}
