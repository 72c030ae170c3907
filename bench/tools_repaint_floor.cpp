// SPDX-License-Identifier: MIT
// The floor of a keystroke in the tools window (bench/tools_repaint.sh), written apart from it
// and linking nothing of ours: a bare window of five tabs whose page holds one field, the
// tables of the tools' page of that name with as many rows and columns, and a drawing where
// that page has one. Each change of the field writes new texts into every cell in place and
// asks the drawing to paint again; nothing is computed. Same keystrokes, same clock, same
// output line as tools_repaint.
//   tools_repaint_floor PAGE [KEYS [BLOCKS]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

// One page's layout as plain numbers, from which Page builds its widgets.
struct Shape {
    const char* name;
    int tables[2][2]; // rows, columns; 0 rows: no table
    // The drawing's size as the tools window gives it at 760 × 820 pixels in the default font:
    // 0 wide runs across the page, 0 high is no drawing.
    int drawing[2];
};

// The order here is the order of the tabs, and the names are what PAGE is matched against. The
// divider, for example, has tables of 8 x 3 and 5 x 7, so 59 cells are rewritten per change,
// beside a drawing 284 wide and 270 high.
constexpr Shape kShapes[] = {
    {"standard", {{4, 4}, {2, 2}}, {0, 56}}, {"marking", {{1, 3}, {0, 0}}, {0, 56}},
    {"network", {{2, 5}, {0, 0}}, {0, 410}}, {"divider", {{8, 3}, {5, 7}}, {284, 270}},
    {"led", {{3, 3}, {0, 0}}, {0, 0}},
};

// A resistor: a body, four bands, two leads.
class Drawing : public QWidget {
public:
    explicit Drawing(QWidget* parent) : QWidget(parent) {}
    // Set by Page::fill before it asks for a repaint; it shifts the hues of the bands.
    int shade = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The body takes 70% of the width unless three times the height is less. At a height of 56
        // it is at most 168 wide and 52.5 high, so it stays inside the widget.
        const qreal w = width(), h = height(), bw = std::min(w * 0.7, h * 3.0), bh = bw / 3.2;
        const QRectF body((w - bw) / 2, (h - bh) / 2, bw, bh);
        // The leads are one line across the widget, drawn first so that the filled body covers its
        // middle.
        p.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
        p.setBrush(QColor(0xe8, 0xd0, 0xa0));
        p.drawRoundedRect(body, bh / 4, bh / 4);
        for (int i = 0; i < 4; ++i) {
            // The remainder keeps the hue within 0 to 359, as fromHsv requires. A text of three
            // characters gives 120, 210, 300 and 30, one of four gives 160, 250, 340 and 70, so
            // each keystroke recolours every band.
            p.setBrush(QColor::fromHsv((shade * 40 + i * 90) % 360, 200, 200));
            p.drawRect(
                QRectF(body.left() + bw * (0.12 + 0.13 * i), body.top() + 2, bw / 13, bh - 4));
        }
    }
};

class Page : public QWidget {
public:
    Page(const Shape& shape, QWidget* parent) : QWidget(parent), edit(new QLineEdit(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        for (const auto& size : shape.tables) {
            // A row count of 0 marks an unused slot, as most pages have only one table.
            if (size[0] == 0)
                continue;
            auto* table = new QTableWidget(size[0], size[1], this);
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setShowGrid(false);
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Every cell gets its item now, because item() returns null for a cell without one and
            // fill() writes through that pointer.
            for (int r = 0; r < size[0]; ++r)
                for (int c = 0; c < size[1]; ++c)
                    table->setItem(r, c, new QTableWidgetItem);
            table->setFixedHeight(size[0] * table->verticalHeader()->defaultSectionSize() + 4);
            layout->addWidget(table);
            tables.push_back(table);
        }
        if (shape.drawing[1] > 0) {
            drawing = new Drawing(this);
            // With a width of 0 the layout is left to stretch the drawing across the page.
            if (shape.drawing[0] > 0)
                drawing->setFixedWidth(shape.drawing[0]);
            drawing->setFixedHeight(shape.drawing[1]);
            layout->addWidget(drawing);
        }
        layout->addStretch();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { fill(text); });
    }
    QLineEdit* edit;
    std::vector<QTableWidget*> tables;
    Drawing* drawing = nullptr;

private:
    // The number n runs on through all the tables, so "4k7" puts "4k71" in the first cell and
    // "4k72" in the second. A changed text therefore changes every cell.
    void fill(const QString& text) {
        int n = 0;
        for (QTableWidget* table : tables)
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    table->item(r, c)->setText(text + QString::number(++n));
        if (drawing) {
            drawing->shade = static_cast<int>(text.size());
            // update() only schedules the painting; it happens when settle() runs the event loop.
            drawing->update();
        }
    }
};

// Processor time rather than wall time, so periods in which the process sleeps do not count.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Installed on the application, it sees the events of every widget. Returning false lets each one
// go on to its receiver, so counting does not suppress the painting.
struct PaintCounter : QObject {
    long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Handling one event can post another, such as a layout request that leads to a repaint, hence
// more than one round.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// sendEvent delivers at once and leaves ownership with the caller, so the events can live on the
// stack. When the calls return, fill() has already run and only the painting is left for settle().
void keystroke(QLineEdit* edit, bool type) {
    const int key = type ? Qt::Key_1 : Qt::Key_Backspace;
    const QString text = type ? QStringLiteral("1") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    settle();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tools_repaint_floor PAGE [KEYS [BLOCKS]]\n");
        return 2;
    }
    const int keys = argc > 2 ? std::atoi(argv[2]) : 100;
    const int blocks = argc > 3 ? std::atoi(argv[3]) : 7;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    layout->addWidget(tabs);
    Page* shown = nullptr;
    for (const Shape& shape : kShapes) {
        auto* page = new Page(shape, tabs);
        tabs->addTab(page, QString::fromLatin1(shape.name));
        // All five pages are built, but only the one asked for is made current; it must already be
        // a tab for that to work.
        if (!std::strcmp(shape.name, argv[1])) {
            shown = page;
            tabs->setCurrentWidget(page);
        }
    }
    if (!shown) {
        std::fprintf(stderr, "tools_repaint_floor: no page '%s'\n", argv[1]);
        return 2;
    }
    shown->edit->setText(QStringLiteral("4k7"));
    window.resize(760, 820);
    window.show();
    window.activateWindow();
    shown->edit->setFocus();
    // The cursor goes to the end with nothing selected, so a typed "1" is appended and Backspace
    // removes just that: "4k7", "4k71", "4k7".
    shown->edit->end(false);
    settle();

    bool type = true;
    // An even number of warm-up strokes leaves the field at "4k7" and `type` true again.
    for (int i = 0; i < 20; ++i, type = !type)
        keystroke(shown->edit, type);
    PaintCounter counter;
    app.installEventFilter(&counter);
    // One stroke of each kind is counted and the total halved when printed. The pair cancels out,
    // so `type` still fits the field, and the filter is gone before the clock starts.
    keystroke(shown->edit, type);
    keystroke(shown->edit, !type);
    app.removeEventFilter(&counter);

    std::vector<double> perKey;
    CALLGRIND_START_INSTRUMENTATION;
    for (int b = 0; b < blocks; ++b) {
        const double start = cpuSeconds();
        // `type` carries over between blocks: after an odd number of keys the field still ends in
        // "1", and the next block starts with Backspace.
        for (int i = 0; i < keys; ++i, type = !type)
            keystroke(shown->edit, type);
        perKey.push_back((cpuSeconds() - start) * 1e3 / keys);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    // Sorted so that the middle element is the median: index 3 of the default 7 blocks, or the
    // upper of the two middle ones for an even count.
    std::sort(perKey.begin(), perKey.end());
    QString shape;
    for (const QTableWidget* table : shown->tables)
        shape += QStringLiteral("%1%2x%3")
                     .arg(shape.isEmpty() ? QString() : QStringLiteral(","))
                     .arg(table->rowCount())
                     .arg(table->columnCount());
    std::printf("%s %.4f %.1f %s\n", argv[1], perKey[perKey.size() / 2],
                static_cast<double>(counter.paints) / 2, shape.toLatin1().constData());
    return 0;
}
