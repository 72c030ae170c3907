// SPDX-License-Identifier: MIT
#include "zel/tools/window.h"

#include <cstdio>

#include <QCloseEvent>
#include <QFileInfo>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "zel/answers/escape.h"

namespace zel::tools {
namespace {

constexpr const char* kNames[] = {"Standard value", "Read marking", "Network", "Divider", "LED",
                                  "Regulator",      "Amplifier"};
// Each page's group in the settings.
constexpr const char* kGroups[] = {"standard", "marking",   "network",  "divider",
                                   "led",      "regulator", "amplifier"};

template <class Page> void restorePage(QWidget* page, QSettings& settings) {
    static_cast<Page*>(page)->restore(settings);
}
template <class Page> void savePage(const QWidget* page, QSettings& settings) {
    static_cast<const Page*>(page)->save(settings);
}

struct PageKind {
    QWidget* (*make)(QWidget* parent);
    void (*restore)(QWidget* page, QSettings& settings);
    void (*save)(const QWidget* page, QSettings& settings);
};
template <class Page> constexpr PageKind kind() {
    return {[](QWidget* parent) -> QWidget* { return new Page(parent); }, restorePage<Page>,
            savePage<Page>};
}
constexpr PageKind kKinds[] = {kind<StandardPage>(), kind<MarkingPage>(), kind<NetworkPage>(),
                               kind<DividerPage>(),  kind<LedPage>(),     kind<RegulatorPage>(),
                               kind<AmplifierPage>()};

} // namespace

ToolsWindow::ToolsWindow(QSettings* settings)
    : QWidget(nullptr), tabs(new QTabWidget(this)), settings_(settings) {
    setWindowTitle(tr("Zel Resistor Tools"));
    setObjectName(QStringLiteral("Zel Resistor Tools"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    tabs->setUsesScrollButtons(false); // every page's tab in sight
    for (int i = 0; i < kPages; ++i) {
        QWidget* holder = holders_[static_cast<std::size_t>(i)] = new QWidget(tabs);
        const QString name = tr(kNames[i]);
        holder->setAccessibleName(name);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(holder, name);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            tabs->setCurrentIndex(i);
            // Into the page's first field, as a click on its tab and a Tab would.
            QWidget* page = pages_[static_cast<std::size_t>(i)];
            for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
                if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
                    w->isVisibleTo(page) && w->isEnabled()) {
                    w->setFocus(Qt::ShortcutFocusReason);
                    break;
                }
        });
    }
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0)
            make(index);
    });
    const int page = settings_ ? settings_->value(QStringLiteral("page"), 0).toInt() : 0;
    tabs->setCurrentIndex(page >= 0 && page < kPages ? page : 0);
    make(tabs->currentIndex());
    resize(QSize(40 * fontMetrics().height(), 32 * fontMetrics().height())
               .expandedTo(minimumSizeHint()));
    if (settings_) {
        const QByteArray geometry = settings_->value(QStringLiteral("geometry")).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
}

ToolsWindow::~ToolsWindow() = default;

void ToolsWindow::make(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (pages_[i])
        return;
    QWidget* page = pages_[i] = kKinds[i].make(holders_[i]);
    holders_[i]->layout()->addWidget(page);
    if (settings_) {
        settings_->beginGroup(QString::fromLatin1(kGroups[i]));
        kKinds[i].restore(page, *settings_);
        settings_->endGroup();
    }
}

void ToolsWindow::save() const {
    if (!settings_ || settings_->status() != QSettings::NoError)
        return;
    QSettings& s = *settings_;
    // A page never shown keeps what it held before.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]) {
            s.beginGroup(QString::fromLatin1(kGroups[i]));
            kKinds[i].save(pages_[i], s);
            s.endGroup();
        }
    s.setValue(QStringLiteral("page"), tabs->currentIndex());
    s.setValue(QStringLiteral("geometry"), saveGeometry());
    s.sync();
}

void ToolsWindow::closeEvent(QCloseEvent* event) {
    save();
    event->accept();
}

QString settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelcalc/resistor-tools.ini");
}

std::unique_ptr<QSettings> openSettings() {
    // Reading a FIFO or a device would wait for a writer, and the window would never appear.
    const QString path = settingsPath();
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) {
        std::fprintf(stderr,
                     "zelcalc-tools: the settings file %s is not a regular file; the settings "
                     "are neither read nor kept\n",
                     answers::quoted(path.toStdString(), '\'').c_str());
        return nullptr;
    }
    auto settings =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("zelcalc"), QStringLiteral("resistor-tools"));
    if (settings->status() != QSettings::NoError)
        settings->clear(); // what was read of a damaged file is not trusted
    return settings;
}

} // namespace zel::tools
