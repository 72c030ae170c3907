// SPDX-License-Identifier: MIT
#include "zel/platform/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

#include <string>

#include "toolkit.h"
#include "zel/platform/entry.h"
#include "zel/resources/format.h"

struct TApplicationPrivate {
    std::string programName;
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> qt;
    QObject guard;
    bool looping = false;
    bool ended = false;
    int status = 0;
    long idleCount = 0;
};

TApplication::TApplication(const char* name, const zel::res::ResourceSet* resources)
    : TModule(name, resources), d_(std::make_unique<TApplicationPrivate>()) {
    const zel::res::ProgramIdentity identity =
        resources ? resources->identity : zel::res::ProgramIdentity{};
    if (!QCoreApplication::instance()) {
        // The toolkit gets the program's name and nothing else from the command line.
        d_->programName = zel::platform::ProgramName();
        d_->argv[0] = d_->programName.data();
        d_->qt = zel::platform::startToolkit(d_->argc, d_->argv, identity);
    }
    zel::platform::applyIdentity(identity);
    QApplication::setQuitOnLastWindowClosed(false); // the main window's close ends the run
}

TApplication::~TApplication() {
    delete MainWindow;
    MainWindow = nullptr;
    zel::platform::finishToolkit(std::move(d_->qt));
}

void TApplication::InitMainWindow() {
    MainWindow = new TFrameWindow(nullptr, GetName());
}

bool TApplication::IdleAction(long) {
    return false;
}

void TApplication::InitInstance() {
    d_->ended = false;
    d_->status = 0;
    InitMainWindow();
    if (!MainWindow)
        return;
    MainWindow->InstallApplication(this, this, [this] { EndRun(0); });
    MainWindow->Create();
    if (!d_->ended && MainWindow->HWindow)
        MainWindow->Show(SW_SHOW);
}

int TApplication::Run() {
    InitInstance();
    if (MainWindow && (d_->ended || !MainWindow->HWindow))
        return d_->status;
    return MessageLoop();
}

int TApplication::MessageLoop() {
    // The loop is about to sleep: no message waits. Idle work happens there, once per idle
    // moment, so that an idle program sleeps instead of polling.
    const auto idle = [this] {
        if (!d_->looping || QThread::currentThread()->loopLevel() != 1)
            return; // not in a modal box's loop, nor while a command handler runs
        d_->idleCount = IdleAction(d_->idleCount) ? d_->idleCount + 1 : 0;
    };
    const auto connection =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &d_->guard, idle);
    d_->looping = true;
    const int status = d_->ended ? d_->status : QApplication::exec();
    d_->looping = false;
    QObject::disconnect(connection);
    return status;
}

void TApplication::EndRun(int status) {
    d_->status = status;
    d_->ended = true;
    if (d_->looping)
        QCoreApplication::exit(status);
}
