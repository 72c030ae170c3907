// SPDX-License-Identifier: MIT
#include "zel/tools/start.h"

#include <langinfo.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zel::tools {
namespace {

struct Held {
    QtMsgType type;
    QString text;
};
// The messages of the start, shown once it has worked; the start runs once, on the main thread.
std::vector<Held>* gHeld = nullptr;

std::string variable(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? std::string(name) + " not set"
                           : std::string(name) + "=" + value.toStdString();
}

void hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "zelcalc-tools: cannot open a display: %s, %s\n",
                     variable("DISPLAY").c_str(), variable("WAYLAND_DISPLAY").c_str());
        std::fflush(nullptr);
        std::_Exit(1); // a failed start is no crash: no core, no half-made toolkit to tear down
    }
    gHeld->push_back({type, text});
}

// Qt 6.8 notes on every start where the environment names no UTF-8 locale (a minimal system or
// a container has none) that it switched the character type to UTF-8 itself. Once that switch
// has worked nothing is wrong and nothing is left for the user to do; a failed one is still
// reported.
bool isNoticeOfAWorkingLocaleSwitch(const QString& text) {
    const char* codeset = nl_langinfo(CODESET);
    return text.startsWith(QLatin1String("Detected locale \"")) &&
           (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    std::vector<Held> held;
    gHeld = &held;
    const QtMessageHandler previous = qInstallMessageHandler(hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    gHeld = nullptr;
    for (const Held& m : held)
        if (!isNoticeOfAWorkingLocaleSwitch(m.text))
            previous(m.type, QMessageLogContext(), m.text);
    return application;
}

} // namespace zel::tools
