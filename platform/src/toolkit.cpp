// SPDX-License-Identifier: MIT
#include "toolkit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <langinfo.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zel/platform/entry.h"
#include "zel/resources/format.h"

namespace zel::platform {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    bool hasCategory;
    int line;
    QString text;
};

// What the start has said so far; only one start runs at a time, on the main thread.
struct Start {
    QtMessageHandler previous = nullptr;
    std::string program;
    std::vector<std::string> tried; // platforms, each with where it looked
    std::vector<HeldMessage> held;
};
Start* gStart = nullptr;

// Never destroyed: the process ends without the toolkit's teardown (see finishToolkit).
QApplication* gLeftStanding = nullptr;

std::string environment(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? std::string(name) + " not set"
                           : std::string(name) + "=" + value.toStdString();
}

// Qt names each platform it gives up on in a message of its plugin loader:
// Could not find the Qt platform plugin "wayland" in "" (no such plugin)
// Could not load the Qt platform plugin "xcb" in "" even though it was found.
void notePlatform(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0 || !text.contains(QLatin1String("platform plugin")))
        return;
    const std::string name = text.mid(open + 1, close - open - 1).toStdString();
    std::string where;
    if (text.startsWith(QLatin1String("Could not find")))
        where = "not installed";
    else if (name == "xcb")
        where = environment("DISPLAY");
    else if (name.rfind("wayland", 0) == 0)
        where = environment("WAYLAND_DISPLAY");
    gStart->tried.push_back(where.empty() ? name : name + " (" + where + ")");
}

[[noreturn]] void giveUp(const QString& fatal) {
    std::string what;
    for (const std::string& platform : gStart->tried)
        what += (what.empty() ? "tried " : ", ") + platform;
    if (what.empty())
        what = fatal.section(QLatin1Char('\n'), 0, 0).toStdString();
    std::fprintf(stderr,
                 "%s: cannot open a display: %s; start it in a desktop session, or on a virtual "
                 "screen with xvfb-run -a %s; zelcalc-cli does the same calculations in a "
                 "terminal\n",
                 gStart->program.c_str(), what.c_str(), gStart->program.c_str());
    std::fflush(nullptr);
    std::_Exit(1); // a failed start is no crash: no core, no half-made toolkit to tear down
}

// Qt 6.8 says so on every start where the environment names no UTF-8 locale (a minimal system
// or a container has none), after switching the character type to UTF-8 itself. Once that has
// worked nothing is wrong and nothing is left for the user to do; a switch that failed is
// still reported.
bool isNoticeOfAWorkingLocaleSwitch(const QString& text) {
    const char* codeset = nl_langinfo(CODESET);
    return text.startsWith(QLatin1String("Detected locale \"")) &&
           (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        giveUp(text);
    if (context.category && std::strcmp(context.category, "qt.qpa.plugin") == 0)
        notePlatform(text);
    gStart->held.push_back({type, context.file ? context.file : "",
                            context.function ? context.function : "",
                            context.category ? context.category : "", context.category != nullptr,
                            context.line, text});
}

} // namespace

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv,
                                           const zel::res::ProgramIdentity& identity) {
    Start start;
    start.program = identity.name.empty() ? ProgramName() : std::string(identity.name);
    gStart = &start;
    start.previous = qInstallMessageHandler(holdMessage);
    auto qt = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(start.previous);
    gStart = nullptr;
    for (const HeldMessage& m : start.held) {
        if (isNoticeOfAWorkingLocaleSwitch(m.text))
            continue;
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.hasCategory ? m.category.c_str() : nullptr);
        start.previous(m.type, context, m.text);
    }
    return qt;
}

void applyIdentity(const zel::res::ProgramIdentity& identity) {
    if (!identity.name.empty())
        QCoreApplication::setApplicationName(
            QString::fromUtf8(identity.name.data(), static_cast<qsizetype>(identity.name.size())));
    if (!identity.desktopFileName.empty())
        QGuiApplication::setDesktopFileName(
            QString::fromUtf8(identity.desktopFileName.data(),
                              static_cast<qsizetype>(identity.desktopFileName.size())));
}

void finishToolkit(std::unique_ptr<QApplication> toolkit) {
    if (toolkit && onWayland())
        gLeftStanding = toolkit.release();
}

namespace {
std::optional<bool> gOnWaylandForTesting;
} // namespace

bool onWayland() {
    if (gOnWaylandForTesting)
        return *gOnWaylandForTesting;
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setOnWaylandForTesting(std::optional<bool> on) {
    gOnWaylandForTesting = on;
}

bool toolkitLeftStanding() {
    return gLeftStanding != nullptr;
}

} // namespace zel::platform
