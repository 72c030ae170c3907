#include "zel/platform/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <string>

#include "zel/resources/format.h"

namespace {

const zel::res::ResourceSet* gProgramResources = nullptr;
std::string gProgramName = "zelcalc";
TApplication* gCurrent = nullptr;

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

template <class Resource>
const Resource* findByName(std::span<const Resource> resources, const TResId& id) {
    for (const Resource& r : resources)
        if (id.IsString() && !r.name.empty() && sameName(r.name, id.Name()))
            return &r;
    return nullptr;
}

} // namespace

TModule::TModule(const char* name, const zel::res::ResourceSet* resources)
    : name_(name ? name : ""), resources_(resources) {}

TModule::~TModule() = default;

void TModule::SetProgramResources(const zel::res::ResourceSet* resources) {
    gProgramResources = resources;
}
void TModule::SetProgramName(const char* name) {
    gProgramName = name ? name : "";
}
const char* TModule::ProgramName() {
    return gProgramName.c_str();
}

int TModule::LoadString(unsigned id, char* buffer, int maxCount) const {
    const auto* set = resources_ ? resources_ : gProgramResources;
    if (!set || !buffer || maxCount <= 0)
        return 0;
    const auto strings = set->strings;
    const auto it = std::lower_bound(strings.begin(), strings.end(), id,
                                     [](const auto& s, unsigned key) { return s.id < key; });
    if (it == strings.end() || it->id != id)
        return 0;
    const std::size_t n = std::min(it->text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

const zel::res::DialogTemplate* TModule::FindDialog(const TResId& id) const {
    const auto* set = resources_ ? resources_ : gProgramResources;
    if (!set)
        return nullptr;
    if (!id.IsString()) {
        for (const auto& d : set->dialogs)
            if (d.number == id.Number())
                return &d;
        return nullptr;
    }
    return findByName(set->dialogs, id);
}

const zel::res::IconResource* TModule::FindIcon(const TResId& id) const {
    const auto* set = resources_ ? resources_ : gProgramResources;
    return set ? findByName(set->icons, id) : nullptr;
}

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
    gCurrent = this;
    if (!QCoreApplication::instance()) {
        // The toolkit gets the program's name and nothing else from the command line.
        d_->programName = ProgramName();
        d_->argv[0] = d_->programName.data();
        d_->qt = std::make_unique<QApplication>(d_->argc, d_->argv);
    }
    QApplication::setQuitOnLastWindowClosed(false); // the main window's close ends the run
}

TApplication::~TApplication() {
    delete MainWindow;
    MainWindow = nullptr;
    if (gCurrent == this)
        gCurrent = nullptr;
}

TApplication* TApplication::Current() {
    return gCurrent;
}

void TApplication::InitMainWindow() {
    MainWindow = new TFrameWindow(nullptr, GetName());
}

bool TApplication::IdleAction(long) {
    return false;
}

int TApplication::Run() {
    d_->ended = false;
    d_->status = 0;
    InitMainWindow();
    if (MainWindow) {
        MainWindow->Create();
        if (d_->ended || !MainWindow->HWindow)
            return d_->status;
        MainWindow->Show(SW_SHOW);
    }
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
