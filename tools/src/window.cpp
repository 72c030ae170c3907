// SPDX-License-Identifier: MIT
#include "zel/tools/window.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace zel::tools {

ToolsWindow::ToolsWindow(QSettings* settings)
    : QWidget(nullptr), tabs(new QTabWidget(this)), standard(new StandardPage(tabs)),
      marking(new MarkingPage(tabs)), network(new NetworkPage(tabs)),
      divider(new DividerPage(tabs)), led(new LedPage(tabs)), settings_(settings) {
    setWindowTitle(tr("Zel Resistor Tools"));
    setObjectName(QStringLiteral("Zel Resistor Tools"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    const QWidget* pages[] = {standard, marking, network, divider, led};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        QWidget* page = const_cast<QWidget*>(pages[i]);
        tabs->addTab(page, page->accessibleName());
        const int index = static_cast<int>(i);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + index)), this);
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            tabs->setCurrentIndex(index);
            // Into the page's first field, as a click on its tab and a Tab would.
            QWidget* page = tabs->currentWidget();
            for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
                if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
                    w->isVisibleTo(page) && w->isEnabled()) {
                    w->setFocus(Qt::ShortcutFocusReason);
                    break;
                }
        });
    }
    resize(sizeHint().expandedTo(QSize(40 * fontMetrics().height(), 32 * fontMetrics().height())));
    if (settings_)
        restore();
}

ToolsWindow::~ToolsWindow() = default;

void ToolsWindow::restore() {
    QSettings& s = *settings_;
    const auto group = [&s](const char* name, auto* page) {
        s.beginGroup(QString::fromLatin1(name));
        page->restore(s);
        s.endGroup();
    };
    group("standard", standard);
    group("marking", marking);
    group("network", network);
    group("divider", divider);
    group("led", led);
    tabs->setCurrentIndex(s.value(QStringLiteral("page"), 0).toInt());
    const QByteArray geometry = s.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void ToolsWindow::save() const {
    if (!settings_ || settings_->status() != QSettings::NoError)
        return;
    QSettings& s = *settings_;
    const auto group = [&s](const char* name, const auto* page) {
        s.beginGroup(QString::fromLatin1(name));
        page->save(s);
        s.endGroup();
    };
    group("standard", standard);
    group("marking", marking);
    group("network", network);
    group("divider", divider);
    group("led", led);
    s.setValue(QStringLiteral("page"), tabs->currentIndex());
    s.setValue(QStringLiteral("geometry"), saveGeometry());
    s.sync();
}

void ToolsWindow::closeEvent(QCloseEvent* event) {
    save();
    event->accept();
}

std::unique_ptr<QSettings> openSettings() {
    auto settings =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("zelcalc"), QStringLiteral("resistor-tools"));
    if (settings->status() != QSettings::NoError)
        settings->clear(); // what was read of a damaged file is not trusted
    return settings;
}

} // namespace zel::tools
