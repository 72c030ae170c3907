// SPDX-License-Identifier: MIT
// The tools window as a small screen, a keyboard and a screen reader meet it: every page fits
// a laptop's screen with a refusal under every input and keeps its size when the lines go; the
// focus starts in the first input, Tab goes through the inputs, the buttons and the results,
// each stop named; a refusal is its input's accessible description; tables have headings.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

#include "gui_support.h"
#include "splitmix64.h"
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
        for (const Field* f : {&window.led()->supply, &window.led()->forward, &window.led()->count,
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

// What a screen reader says a widget is called: its label where it has one (a list's own name
// on this platform is the item it shows), else its name.
QString nameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {};
    const auto labels = a->relations(QAccessible::Label);
    return labels.isEmpty() ? a->text(QAccessible::Name)
                            : labels.front().first->text(QAccessible::Name);
}

// The names of the Tab stops from the page tabs round to them again.
QStringList tabCycle(ToolsWindow& window) {
    QStringList names;
    QWidget* bar = window.tabs->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == bar)
            break;
        names << nameOf(now);
    }
    return names;
}

class ToolsKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(test::activate(&window));
    }
    ToolsWindow window;
};

// Every stop named; the inputs in reading order, then the buttons, then the results, with a
// refusal shown under every input (a refusal is no stop of its own).
TEST_F(ToolsKeyboard, TabGoesThroughTheInputsThenTheResultsEveryStopNamed) {
    EXPECT_EQ(nameOf(window.tabs->tabBar()), QStringLiteral("Standard value"));
    const QStringList expected[] = {
        {"Value", "Series", "Copy as command", "Standard values", "SMD codes", "Every series"},
        {"Bands", "Band 1", "Band 2", "Band 3", "Band 4", "Code", "Copy as command", "Marking"},
        {"Target", "Parts", "From a series", "Series", "Range", "Tolerance %",
         "Every count of parts, also after an exact one", "Copy as command", "Networks"},
        {"Vin", "Vout", "From a series", "Series", "Range", "Tolerance %", "Vin tolerance %",
         "Load", "Within %", "Exclude", "Load tolerance %", "Current", "Tempco ppm/K",
         "Temperature \u00b0C", "Copy as command", "Divider",
         "Next best pairs (rank, R1, R2, Vout, deviation, worst case)"},
        {"Supply", "Forward voltage", "Typical forward voltage", "LEDs in series", "Current",
         "Series", "Copy as command", "LED resistor"}};
    for (int i = 0; i < 5; ++i) {
        window.tabs->setCurrentIndex(i);
        refuseEverything(window, i);
        EXPECT_EQ(tabCycle(window), expected[i]) << "page " << i;
    }
    // A stock chosen: its name and Browse… take the series' place. The two choices are one
    // stop, at the first (the arrow keys go between them).
    window.tabs->setCurrentIndex(2);
    window.network()->source.fromStock->setChecked(true);
    EXPECT_EQ(
        tabCycle(window),
        (QStringList{"Target", "Parts", "From a series", "Stock file", "Browse…", "Tolerance %",
                     "Every count of parts, also after an exact one", "Copy as command",
                     "Networks"}));
}

TEST_F(ToolsKeyboard, TheFocusStartsInTheFirstInputAndFollowsThePages) {
    EXPECT_EQ(QApplication::focusWidget(), window.standard()->value.edit);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4k7"));
    EXPECT_EQ(window.standard()->value.edit->text(), QStringLiteral("4k7"));
    // Ctrl+PgDn and Ctrl+PgUp, round the ends, from a field and from a table alike.
    QWidget* const firsts[] = {window.standard()->value.edit,  window.marking()->count,
                               window.network()->target.edit,  window.divider()->vin.edit,
                               window.led()->supply.edit,      window.regulator()->vout.edit,
                               window.amplifier()->gain.edit,  window.partsList()->list,
                               window.labels()->source.fromSeries};
    constexpr int pages = static_cast<int>(std::size(firsts));
    for (int step = 1; step <= pages; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(window.tabs->currentIndex(), step % pages);
        EXPECT_EQ(QApplication::focusWidget(), firsts[step % pages]) << step;
    }
    window.standard()->results->setFocus();
    QTest::keyClick(window.standard()->results, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(window.tabs->currentIndex(), pages - 1);
    EXPECT_EQ(QApplication::focusWidget(), firsts[pages - 1]);
    for (int i = 0; i < pages; ++i) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_1 + i),
                        Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), firsts[i]) << i;
    }
}

TEST(ToolsStart, TheFocusStartsInTheFirstInputOfThePageKept) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("tools.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("page"), 3);
    ToolsWindow window(&settings);
    window.show();
    ASSERT_TRUE(test::activate(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.divider()->vin.edit);
}

QString descriptionOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// A refusal is the accessible description of the inputs it concerns, and its label is named
// by its words; both go when it does.
TEST(ToolsScreenReader, ARefusalIsItsInputsDescription) {
    ToolsWindow window;
    StandardPage& standard = *window.standard();
    test::typeInto(standard.value.edit, QStringLiteral("4k7x"));
    const QString why = standard.value.error->text();
    EXPECT_TRUE(why.startsWith(QStringLiteral("\"4k7x\" is not"))) << why.toStdString();
    EXPECT_EQ(descriptionOf(standard.value.edit), why);
    EXPECT_EQ(nameOf(standard.value.error), why);
    QTest::keyClick(standard.value.edit, Qt::Key_Backspace);
    // Without a refusal, the example the empty field shows.
    EXPECT_EQ(descriptionOf(standard.value.edit), standard.value.edit->placeholderText());

    DividerPage& divider = *window.divider();
    test::typeInto(divider.vin.edit, QStringLiteral("5"));
    test::typeInto(divider.vout.edit, QStringLiteral("6"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !divider.searching(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(divider.vout.error->text().isEmpty());
    EXPECT_EQ(descriptionOf(divider.vout.edit), divider.vout.error->text());
    EXPECT_EQ(descriptionOf(divider.vin.edit), divider.vin.edit->placeholderText());

    // The stock file's name, for a stock that cannot be read.
    NetworkPage& network = *window.network();
    network.source.fromStock->setChecked(true);
    test::typeInto(network.source.stock, QStringLiteral("/nonexistent/stock.txt"));
    test::typeInto(network.target.edit, QStringLiteral("5k"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !network.searching(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(network.source.error->text().isEmpty());
    EXPECT_EQ(descriptionOf(network.source.stock), network.source.error->text());
}

// Every table has a heading over each column it fills; a caption is its table's label.
TEST(ToolsScreenReader, TablesHaveHeadingsAndCaptionsLabelThem) {
    ToolsWindow window;
    test::typeInto(window.standard()->value.edit, QStringLiteral("4k7"));
    test::typeInto(window.divider()->vin.edit, QStringLiteral("5"));
    test::typeInto(window.divider()->vout.edit, QStringLiteral("3.3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.divider()->searching(); }, 60000));
    QCoreApplication::processEvents();
    for (int i = 0; i < window.tabs->count(); ++i) {
        window.tabs->setCurrentIndex(i);
        // Found as the toolkit's tables: our table class has no meta-object of its own, which
        // Qt 6.8's findChildren insists on.
        for (QTableWidget* table : window.tabs->currentWidget()->findChildren<QTableWidget*>()) {
            SCOPED_TRACE(table->objectName().toStdString());
            EXPECT_FALSE(table->horizontalHeader()->isHidden());
            ASSERT_GT(table->columnCount(), 0);
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* heading = table->horizontalHeaderItem(c);
                EXPECT_TRUE(heading && !heading->text().isEmpty()) << c;
            }
        }
    }
    ASSERT_EQ(window.standard()->results->columnCount(), 3);
    EXPECT_EQ(window.standard()->results->horizontalHeaderItem(2)->text(),
              QStringLiteral("Deviation"));
    // Headings are no part of what is copied.
    EXPECT_TRUE(window.standard()->results->linesText().startsWith(QStringLiteral("Nearest\t")));
    // The caption is the label for its table (a table has no labelled-by of its own on this
    // toolkit), and the table is named by its words.
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(window.divider()->alternatives);
    const QString caption = table->text(QAccessible::Name);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Next best pairs"))) << caption.toStdString();
    int captions = 0;
    for (QLabel* label : window.divider()->findChildren<QLabel*>())
        if (label->text() == caption) {
            ++captions;
            const auto labelled =
                QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled);
            ASSERT_EQ(labelled.size(), 1);
            EXPECT_EQ(labelled.front().first, table);
        }
    EXPECT_EQ(captions, 1);
}

// A damaged settings file: the window starts from its defaults and says so once, the file is
// kept beside, renamed, and what the user changes is there at the next start.
TEST(ToolsSettingsFile, ADamagedFileIsKeptAsideAndTheNextSaveIsGood) {
    QByteArray good;
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("good.ini"));
        QSettings settings(path, QSettings::IniFormat);
        ToolsWindow window(&settings);
        window.divider(); // a few groups
        test::typeInto(window.standard()->value.edit, QStringLiteral("4k7"));
        window.save();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        good = file.readAll();
    }
    ASSERT_GT(good.size(), 100);
    test::SplitMix64 random(31);
    QByteArray noise;
    for (int i = 0; i < 2000; ++i)
        noise.append(static_cast<char>(random.next() & 0xff));
    const std::pair<const char*, QByteArray> damages[] = {
        {"random bytes", noise},
        {"a line without '='", good + "\nno equals sign on this line\n"},
        {"a file cut short", good.left(good.indexOf("value=4k7") + 8) + "\n[marking"},
    };
    for (const auto& [kind, bytes] : damages) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("zelcalc")));
        const QString path = settingsPath();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        {
            QString notice;
            const auto settings = openSettings(&notice);
            ASSERT_NE(settings, nullptr);
            ToolsWindow window(settings.get());
            window.showNotice(notice);
            EXPECT_FALSE(window.notice->isHidden());
            const QString kept = path + QStringLiteral(".damaged");
            EXPECT_TRUE(notice.contains(kept)) << notice.toStdString();
            EXPECT_TRUE(notice.contains(QStringLiteral("defaults"))) << notice.toStdString();
            QFile file(kept);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), bytes); // nothing lost
            EXPECT_EQ(window.standard()->value.edit->text(), QString());
            test::typeInto(window.standard()->value.edit, QStringLiteral("10k"));
            window.close();
        }
        {
            QString notice;
            const auto settings = openSettings(&notice);
            ASSERT_NE(settings, nullptr);
            EXPECT_EQ(notice, QString()); // once
            ToolsWindow window(settings.get());
            EXPECT_EQ(window.standard()->value.edit->text(), QStringLiteral("10k"));
        }
        // Damaged again: the first kept file stays, the second goes beside it.
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QString notice;
        EXPECT_NE(openSettings(&notice), nullptr);
        EXPECT_TRUE(notice.contains(path + QStringLiteral(".damaged-2"))) << notice.toStdString();
        qputenv("XDG_CONFIG_HOME", before);
    }
}

} // namespace
} // namespace zel::tools
