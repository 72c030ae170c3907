// SPDX-License-Identifier: MIT
// Zel Resistor Tools: the resistor tools as the pages of one window, in the order Standard
// value, Read marking, Network, Divider, LED, Parts list, Labels; Ctrl+1 … Ctrl+7 open them,
// Ctrl+PgDn and Ctrl+PgUp go to the next and the previous. A page is made when it is first
// shown (or asked for), so that the window opens as fast as one page; a page taller than the
// window scrolls, so that the window fits a small screen whatever the page shows. What the
// pages hold, the page shown and the window's size are kept between runs.
#pragma once

#include <array>
#include <memory>

#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QWidget>

#include "zel/tools/divider_page.h"
#include "zel/tools/labels_page.h"
#include "zel/tools/led_page.h"
#include "zel/tools/marking_page.h"
#include "zel/tools/network_page.h"
#include "zel/tools/parts_list_page.h"
#include "zel/tools/standard_page.h"

namespace zel::tools {

class ToolsWindow : public QWidget {
public:
    // Restores from `settings` when given; nothing is saved without them.
    explicit ToolsWindow(QSettings* settings = nullptr);
    ~ToolsWindow() override;

    void save() const;
    // A line of its own above the pages, for what the window has to say about its start.
    void showNotice(const QString& text);
    // Into the first input of the page shown, as a Tab from the page tabs goes.
    void focusFirstInput();

    QTabWidget* tabs;
    QLabel* notice;
    StandardPage* standard() { return page<StandardPage>(0); }
    MarkingPage* marking() { return page<MarkingPage>(1); }
    NetworkPage* network() { return page<NetworkPage>(2); }
    DividerPage* divider() { return page<DividerPage>(3); }
    LedPage* led() { return page<LedPage>(4); }
    PartsListPage* partsList() { return page<PartsListPage>(5); }
    LabelsPage* labels() { return page<LabelsPage>(6); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kPages = 7;
    // The page at `index`, made in its tab's holder and given its settings the first time.
    template <class Page> Page* page(int index);
    void make(int index);
    QSettings* settings_;
    std::array<QWidget*, kPages> holders_{};
    std::array<QWidget*, kPages> pages_{};
};

template <class Page> Page* ToolsWindow::page(int index) {
    make(index);
    return static_cast<Page*>(pages_[static_cast<std::size_t>(index)]);
}

// The settings of the tools, in the user's configuration folder. A damaged file is renamed
// beside it (nothing is lost) and the window starts as on a first run and saves a good file;
// `notice`, when given, gets the line that says so and where the old file went. A file that
// can be neither read nor set aside is not written over. None, said on stderr, when the file
// is no regular file (a FIFO would hold the start).
std::unique_ptr<QSettings> openSettings(QString* notice = nullptr);

// Where openSettings() keeps them.
QString settingsPath();

} // namespace zel::tools
