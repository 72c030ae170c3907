// SPDX-License-Identifier: MIT
// zelcalc-tools: the resistor tools in a window of their own.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <string>
#include <string_view>

#include "zel/resources/version.h"
#include "zel/tools/start.h"
#include "zel/tools/window.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: zelcalc-tools [Qt options]\n"
    "Zel Resistor Tools: standard values, colour codes, networks, dividers and LED resistors,\n"
    "each on a page of one window (Ctrl+1 ... Ctrl+5) that answers as you type.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  Qt's own options, such as -style NAME, are taken too.\n"
    "\n"
    "It needs a display. Without one, zelcalc-cli answers the same in a terminal\n"
    "(zelcalc-cli --help). The manual: man zelcalc-tools.\n";

// --help and --version answer before the toolkit starts, so they work without a display.
bool answeredWithoutWindow(int argc, char** argv, int& status) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        std::string text;
        if (a == "--help" || a == "-h")
            text = kHelp;
        else if (a == "--version" || a == "-V")
            text =
                "zelcalc-tools (Zel Calculator) " + std::string(zel::res::kReleaseVersion) + "\n";
        else
            continue;
        status = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 2;
        return true;
    }
    return false;
}

// On Wayland the window and the toolkit are left to the end of the process: their teardown
// races the toolkit's event thread there (wl_proxy_unref's assertion, now and then).
QApplication* gLeftApplication = nullptr;
zel::tools::ToolsWindow* gLeftWindow = nullptr;

} // namespace

int main(int argc, char* argv[]) {
    if (int status = 0; answeredWithoutWindow(argc, argv, status))
        return status;
    auto application = zel::tools::startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelcalc-tools"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zel Resistor Tools"));
    QApplication::setDesktopFileName(QStringLiteral("org.zelcalc.ResistorTools"));
    QString notice;
    const auto settings = zel::tools::openSettings(&notice);
    auto window = std::make_unique<zel::tools::ToolsWindow>(settings.get());
    window->showNotice(notice);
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
