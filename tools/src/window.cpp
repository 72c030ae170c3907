// SPDX-License-Identifier: MIT
#include "zel/tools/window.h"

#include <cstdio>

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>

#include "zel/answers/escape.h"

namespace zel::tools {
namespace {

constexpr const char* kNames[] = {"Standard value", "Read marking", "Network", "Divider", "LED",
                                  "Parts list",     "Labels"};
// Each page's group in the settings.
constexpr const char* kGroups[] = {"standard", "marking",   "network", "divider",
                                   "led",      "partslist", "labels"};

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
                               kind<DividerPage>(),  kind<LedPage>(),     kind<PartsListPage>(),
                               kind<LabelsPage>()};

// A page in a scroll area that asks for the page's width but only a few lines of its height:
// what a page shows (a refusal under every input, a long answer) never makes the window taller
// than a small screen, and the window keeps its size when those lines come and go.
class PageScroll : public QScrollArea {
public:
    explicit PageScroll(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus); // no stop of its own in the Tab cycle
    }
    void setPage(QWidget* page) {
        setWidget(page);
        page->installEventFilter(this);
        updateGeometry();
    }
    QSize minimumSizeHint() const override {
        const int lines = 12 * fontMetrics().height();
        if (!widget())
            return {0, lines};
        const QSize page = widget()->minimumSizeHint();
        return {page.width() + margins(), std::min(page.height(), lines)};
    }
    QSize sizeHint() const override {
        if (!widget())
            return minimumSizeHint();
        const QSize page = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        return {page.width() + margins(), page.height() + 2 * frameWidth()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The page's width asked for follows what it shows; only a change of its hints is
        // passed up, since each pass lays the whole window out again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            const QSize hints[] = {widget()->minimumSizeHint(), widget()->sizeHint()};
            if (hints[0] != hints_[0] || hints[1] != hints_[1]) {
                hints_[0] = hints[0];
                hints_[1] = hints[1];
                updateGeometry();
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int margins() const { return verticalScrollBar()->sizeHint().width() + 2 * frameWidth(); }
    QSize hints_[2];
};

// A tab widget answers a layout request by placing its parts and repainting itself whole, the
// page shown with it; a page asks at almost every answer (a column grows, a line comes). Only
// a change of the tab bar's size moves the parts: any other request goes on up as a change of
// the tab widget's size hints, and what moved repaints itself.
class TabsLayoutGuard : public QObject {
public:
    explicit TabsLayoutGuard(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {
        tabs->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != tabs_ || event->type() != QEvent::LayoutRequest)
            return false;
        const QSize bar = tabs_->tabBar()->sizeHint();
        if (bar != bar_) {
            bar_ = bar;
            return false;
        }
        tabs_->updateGeometry();
        return true;
    }

private:
    QTabWidget* tabs_;
    QSize bar_;
};

} // namespace

ToolsWindow::ToolsWindow(QSettings* settings)
    : QWidget(nullptr), tabs(new QTabWidget(this)), settings_(settings) {
    new TabsLayoutGuard(tabs);
    // Every page's tab in view: scroll buttons would hide some and be stops of their own.
    tabs->setUsesScrollButtons(false);
    setWindowTitle(tr("Zel Resistor Tools"));
    setObjectName(QStringLiteral("Zel Resistor Tools"));
    notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(tabs);
    for (int i = 0; i < kPages; ++i) {
        QWidget* holder = holders_[static_cast<std::size_t>(i)] = new PageScroll(tabs);
        const QString name = tr(kNames[i]);
        holder->setAccessibleName(name);
        tabs->addTab(holder, name);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            tabs->setCurrentIndex(i);
            focusFirstInput();
        });
    }
    // As in other tabbed programs; Ctrl+Tab, the tab widget's own, still works.
    for (const auto& [key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}})
        connect(new QShortcut(QKeySequence(Qt::CTRL | key), this), &QShortcut::activated, this,
                [this, step = step] {
                    tabs->setCurrentIndex((tabs->currentIndex() + step + kPages) % kPages);
                    focusFirstInput();
                });
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0)
            make(index);
    });
    const int page = settings_ ? settings_->value(QStringLiteral("page"), 0).toInt() : 0;
    tabs->setCurrentIndex(page >= 0 && page < kPages ? page : 0);
    make(tabs->currentIndex());
    // Room for the tallest page where the screen has it, less a title bar and the gap a window
    // manager leaves above a new window (openbox: 28 px), so that its bottom stays above a panel.
    const int line = fontMetrics().height();
    QSize size = sizeHint().expandedTo(QSize(40 * line, 54 * line));
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(2 * line, 6 * line));
    resize(size.expandedTo(minimumSizeHint()));
    if (settings_) {
        const QByteArray geometry = settings_->value(QStringLiteral("geometry")).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
    focusFirstInput();
}

ToolsWindow::~ToolsWindow() = default;

void ToolsWindow::make(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (pages_[i])
        return;
    QWidget* page = pages_[i] = kKinds[i].make(holders_[i]);
    static_cast<PageScroll*>(holders_[i])->setPage(page);
    if (settings_) {
        settings_->beginGroup(QString::fromLatin1(kGroups[i]));
        kKinds[i].restore(page, *settings_);
        settings_->endGroup();
    }
}

void ToolsWindow::focusFirstInput() {
    QWidget* page = pages_[static_cast<std::size_t>(tabs->currentIndex())];
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) &&
            w->isEnabled()) {
            w->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

void ToolsWindow::showNotice(const QString& text) {
    notice->setText(text);
    notice->setAccessibleName(text);
    notice->setVisible(!text.isEmpty());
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

namespace {

// A name beside `path` that no file has: resistor-tools.ini.damaged, then .damaged-2 and on.
QString keptName(const QString& path) {
    const QString first = path + QStringLiteral(".damaged");
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? first : first + QStringLiteral("-%1").arg(n);
        if (!QFileInfo::exists(name))
            return name;
    }
    return {};
}

} // namespace

std::unique_ptr<QSettings> openSettings(QString* notice) {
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
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // The file's groups are parsed when first asked for, and a damaged line is only seen then.
    settings->allKeys();
    if (settings->status() == QSettings::NoError)
        return settings;
    // What was read of a damaged file is not trusted. Set aside, it is kept for the user,
    // and the next save writes a good file in its place.
    const bool damaged = settings->status() == QSettings::FormatError;
    settings.reset();
    const QString kept = keptName(path);
    if (damaged && !kept.isEmpty() && QFile::rename(path, kept)) {
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        if (notice)
            *notice = QObject::tr("The settings file could not be read: the window started "
                                  "from its defaults. The old file is now %1.")
                          .arg(kept);
        return settings;
    }
    settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->clear(); // keeps the status: the file is not written over
    if (notice)
        *notice = QObject::tr("The settings file %1 could not be read: the window started from "
                              "its defaults and does not keep them.")
                      .arg(path);
    return settings;
}

} // namespace zel::tools
