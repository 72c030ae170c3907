// SPDX-License-Identifier: MIT
#include "zel/tools/start.h"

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

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    std::vector<Held> held;
    gHeld = &held;
    const QtMessageHandler previous = qInstallMessageHandler(hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    gHeld = nullptr;
    for (const Held& m : held)
        previous(m.type, QMessageLogContext(), m.text);
    return application;
}

} // namespace zel::tools
