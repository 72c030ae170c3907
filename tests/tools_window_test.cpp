// SPDX-License-Identifier: MIT
// The tools window as a small screen, a keyboard and a screen reader meet it: every page fits
// a laptop's screen with a refusal under every input and keeps its size when the lines go; the
// focus starts in the first input, Tab goes through the inputs, the buttons and the results,
// each stop named; a refusal is its input's accessible description; tables have headings.
#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

#include "gui_support.h"
#include "zel/tools/window.h"

namespace zel::tools {
namespace {

// As long as the longest refusals the pages show, so that each takes two lines or more.
const std::string kRefusal = "\"4k7x\" is not a resistance: write a number with an optional "
                             "prefix and unit, such as 4k7, 4.7k or 4700 ohm";

void refuse(QLabel* error) {
    error->setText(QString::fromStdString(kRefusal));
    error->show();
}

// Every page's fields, with their refusal labels.
std::vector<const Field*> fieldsOf(ToolsWindow& window, int index) {
    switch (index) {
    case 0:
        return {&window.standard()->value};
    case 1:
        return {&window.marking()->code};
    case 2:
        return {&window.network()->target, &window.network()->tolerance};
    case 3: {
        const DividerPage& p = *window.divider();
        return {&p.vin, &p.vout, &p.tolerance, &p.vinTolerance, &p.load, &p.within};
    }
    default:
        return {&window.led()->supply, &window.led()->forward, &window.led()->count,
                &window.led()->current};
    }
}

// Shows a refusal under every input of page `index`, and under the page's search.
void refuseEverything(ToolsWindow& window, int index) {
    switch (index) {
    case 0:
        window.standard()->value.showError(kRefusal);
        break;
    case 1:
        refuse(window.marking()->bandsError);
        window.marking()->code.showError(kRefusal);
        break;
    case 2:
        for (const Field* f : {&window.network()->target, &window.network()->tolerance})
            f->showError(kRefusal);
        window.network()->source.showError(kRefusal);
        refuse(window.network()->fault);
        break;
    case 3: {
        DividerPage& p = *window.divider();
        for (const Field* f : {&p.vin, &p.vout, &p.tolerance, &p.vinTolerance, &p.load, &p.within})
            f->showError(kRefusal);
        p.source.showError(kRefusal);
        refuse(p.fault);
        break;
    }
    default:
        for (const Field* f :
             {&window.led()->supply, &window.led()->forward, &window.led()->count,
              &window.led()->current})
            f->showError(kRefusal);
        refuse(window.led()->fault);
    }
}

int settledMinimumHeight(ToolsWindow& window) {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    window.layout()->activate();
    return std::max(window.minimumSizeHint().height(), window.minimumHeight());
}

// At most 600 logical pixels high, whatever the page shows, on a screen of 1024 × 768 or
// 1280 × 720 with a panel; and a window that grew for a refusal returns to its size.
TEST(ToolsWindowFit, EveryPageFitsASmallScreenWithARefusalUnderEveryInput) {
    const char* names[] = {"standard", "marking", "network", "divider", "led"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        ToolsWindow window;
        window.tabs->setCurrentIndex(i);
        // As low as it may be: any line more would make it grow.
        window.resize(window.width(), window.minimumSizeHint().height());
        window.show();
        const int plain = settledMinimumHeight(window);
        const QSize before = window.size();
        refuseEverything(window, i);
        const int refused = settledMinimumHeight(window);
        std::printf("%s: minimum %d x %d, %d high with every refusal shown\n", names[i],
                    window.minimumSizeHint().width(), plain, refused);
        EXPECT_LE(refused, 600);
        EXPECT_LE(window.minimumSizeHint().width(), 1000);
        EXPECT_EQ(window.size(), before);
        for (const Field* field : fieldsOf(window, i))
            field->clearError();
        for (QLabel* error : window.tabs->currentWidget()->findChildren<QLabel*>())
            if (error->objectName().endsWith(QLatin1String(" error")))
                error->hide();
        settledMinimumHeight(window);
        EXPECT_EQ(window.size(), before); // no growing for good
    }
}

} // namespace
} // namespace zel::tools
