// SPDX-License-Identifier: MIT
// One keystroke in the tools window, end to end: the key pressed and released in a page's
// field, the answer made (off the window's thread where the page searches), and the window
// repainted into its backing store. The clock is the processor time of the whole process,
// every thread. bench/tools_repaint.sh runs it against tools_repaint_floor, page by page.
//   tools_repaint PAGE [KEYS [BLOCKS]]      PAGE: standard marking network divider led
// Each keystroke types a digit at the end of the field or takes it away again (Backspace), so
// the field goes between two texts that are both answered. Prints one line:
//   PAGE ms-per-keystroke(median of the blocks) paints-per-keystroke shape
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include <QApplication>
#include <QKeyEvent>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "zel/tools/window.h"

namespace {

using zel::tools::ResultTable;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the paint events that reach widgets: what a keystroke repaints.
// With ZEL_SHOW_PAINTS set, names each of them on stderr.
struct PaintCounter : QObject {
    long paints = 0;
    bool show = qEnvironmentVariableIsSet("ZEL_SHOW_PAINTS");
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        if (show) {
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            std::fprintf(stderr, "paint %s '%s' %dx%d+%d+%d\n", object->metaObject()->className(),
                         object->objectName().toLocal8Bit().constData(), r.width(), r.height(),
                         r.x(), r.y());
        }
        return false;
    }
};

struct Setup {
    QLineEdit* edit;
    std::function<bool()> answered; // the answer to the last change is in
    std::vector<ResultTable*> tables;
    QWidget* drawing = nullptr;
};

Setup setUp(zel::tools::ToolsWindow& window, const char* page) {
    if (!std::strcmp(page, "standard")) {
        auto* p = window.standard();
        window.tabs->setCurrentIndex(0);
        p->value.edit->setText(QStringLiteral("4k7"));
        return {p->value.edit, [] { return true; }, {p->results, p->smd}, p->drawing};
    }
    if (!std::strcmp(page, "marking")) {
        auto* p = window.marking();
        window.tabs->setCurrentIndex(1);
        p->code.edit->setText(QStringLiteral("472"));
        return {p->code.edit, [] { return true; }, {p->results}, p->drawing};
    }
    if (!std::strcmp(page, "network")) {
        auto* p = window.network();
        window.tabs->setCurrentIndex(2);
        p->target.edit->setText(QStringLiteral("4k7"));
        return {p->target.edit, [p] { return !p->searching(); }, {p->results}, p->drawing};
    }
    if (!std::strcmp(page, "divider")) {
        auto* p = window.divider();
        window.tabs->setCurrentIndex(3);
        p->vin.edit->setText(QStringLiteral("5"));
        p->vout.edit->setText(QStringLiteral("3.3"));
        return {p->vout.edit,
                [p] { return !p->searching(); },
                {p->results, p->alternatives},
                p->drawing};
    }
    if (!std::strcmp(page, "led")) {
        auto* p = window.led();
        window.tabs->setCurrentIndex(4);
        p->supply.edit->setText(QStringLiteral("12"));
        p->forward.edit->setText(QStringLiteral("2"));
        p->current.edit->setText(QStringLiteral("0.02"));
        return {p->current.edit, [] { return true; }, {p->results}};
    }
    std::fprintf(stderr, "tools_repaint: no page '%s'\n", page);
    std::exit(2);
}

// Every event posted so far delivered, the repaints among them.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void keystroke(QLineEdit* edit, bool type, const std::function<bool()>& answered) {
    const int key = type ? Qt::Key_1 : Qt::Key_Backspace;
    const QString text = type ? QStringLiteral("1") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    while (!answered())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tools_repaint PAGE [KEYS [BLOCKS]]\n");
        return 2;
    }
    const char* page = argv[1];
    const int keys = argc > 2 ? std::atoi(argv[2]) : 100;
    const int blocks = argc > 3 ? std::atoi(argv[3]) : 7;
    zel::tools::ToolsWindow window; // no settings: no earlier inputs
    window.resize(760, 820);
    const Setup setup = setUp(window, page);
    window.show();
    window.activateWindow();
    setup.edit->setFocus();
    setup.edit->end(false);
    while (!setup.answered())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();

    bool type = true;
    for (int i = 0; i < 20; ++i, type = !type) // warm: fonts, caches, the pair table
        keystroke(setup.edit, type, setup.answered);
    PaintCounter counter;
    app.installEventFilter(&counter);
    keystroke(setup.edit, type, setup.answered);
    keystroke(setup.edit, !type, setup.answered);
    app.removeEventFilter(&counter);
    const double paints = static_cast<double>(counter.paints) / 2;

    std::vector<double> perKey;
    CALLGRIND_START_INSTRUMENTATION;
    for (int b = 0; b < blocks; ++b) {
        const double start = cpuSeconds();
        for (int i = 0; i < keys; ++i, type = !type)
            keystroke(setup.edit, type, setup.answered);
        perKey.push_back((cpuSeconds() - start) * 1e3 / keys);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    std::sort(perKey.begin(), perKey.end());
    QString shape;
    for (const ResultTable* table : setup.tables)
        shape += QStringLiteral("%1%2x%3")
                     .arg(shape.isEmpty() ? QString() : QStringLiteral(","))
                     .arg(table->rowCount())
                     .arg(table->columnCount());
    if (qEnvironmentVariableIsSet("ZEL_SHOW_SIZES") && setup.drawing)
        std::fprintf(stderr, "%s: drawing %dx%d\n", page, setup.drawing->width(),
                     setup.drawing->height());
    if (qEnvironmentVariableIsSet("ZEL_SHOW_SIZES"))
        for (ResultTable* table : setup.tables) {
            std::fprintf(stderr, "%s: height %d hint %dx%d columns", page, table->height(),
                         table->sizeHint().width(), table->sizeHint().height());
            for (int c = 0; c < table->columnCount(); ++c)
                std::fprintf(stderr, " %d", table->columnWidth(c));
            std::fprintf(stderr, " rows");
            for (int r = 0; r < table->rowCount(); ++r)
                std::fprintf(stderr, " %d", table->rowHeight(r));
            std::fprintf(stderr, "\n");
        }
    std::printf("%s %.4f %.1f %s\n", page, perKey[perKey.size() / 2], paints,
                shape.toLatin1().constData());
    return 0;
}
