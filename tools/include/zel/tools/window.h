// SPDX-License-Identifier: MIT
// Zel Resistor Tools: the resistor tools as the pages of one window, in the order Standard
// value, Read marking, Network, Divider, LED; Ctrl+1 … Ctrl+5 open them. What the pages hold,
// the page shown and the window's size are kept between runs.
#pragma once

#include <QSettings>
#include <QTabWidget>
#include <QWidget>

#include "zel/tools/divider_page.h"
#include "zel/tools/led_page.h"
#include "zel/tools/marking_page.h"
#include "zel/tools/network_page.h"
#include "zel/tools/standard_page.h"

namespace zel::tools {

class ToolsWindow : public QWidget {
public:
    // Restores from `settings` when given; nothing is saved without them.
    explicit ToolsWindow(QSettings* settings = nullptr);
    ~ToolsWindow() override;

    void save() const;

    QTabWidget* tabs;
    StandardPage* standard;
    MarkingPage* marking;
    NetworkPage* network;
    DividerPage* divider;
    LedPage* led;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restore();
    QSettings* settings_;
};

// The settings of the tools, in the user's configuration folder; a file that cannot be read is
// left aside (the window starts as on a first run) and not written over.
std::unique_ptr<QSettings> openSettings();

} // namespace zel::tools
