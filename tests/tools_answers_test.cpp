// SPDX-License-Identifier: MIT
// The tools window on the answers' data: each refusal under the input it concerns, a stock read
// by the window (once a change, never waiting on a FIFO), settings that cannot hold the start,
// and searches that throw or outlive the window.
#include <sys/stat.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "zel/tools/search_runner.h"
#include "zel/tools/window.h"

namespace zel::tools {
namespace {

using test::typeInto;

template <class Page> void settle(const Page& page) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searching(); }, 60000));
    QCoreApplication::processEvents();
}

// The error labels that show, by name.
QStringList shownErrors(const QWidget* page) {
    QStringList shown;
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->objectName().endsWith(QStringLiteral(" error")) && !label->isHidden())
            shown << label->objectName();
    return shown;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

struct Typed {
    const char* field; // the entry's name
    const char* text;
};

// Fills the page's entries (the others emptied), waits for its answer, and says which error
// labels show.
template <class Page> QStringList refusalsFor(Page& page, std::initializer_list<Typed> typed) {
    const QList<QLineEdit*> edits = page.template findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits)
        if (edit->isEnabled())
            edit->clear();
    for (const Typed& t : typed) {
        QLineEdit* edit = page.template findChild<QLineEdit*>(QString::fromLatin1(t.field));
        EXPECT_NE(edit, nullptr) << t.field;
        if (edit)
            edit->setText(QString::fromUtf8(t.text));
    }
    if constexpr (requires { page.searching(); })
        settle(page);
    return shownErrors(&page);
}

struct RefusalCase {
    std::initializer_list<Typed> typed;
    const char* shownUnder;
};

// Where a refusal shows does not depend on what its text quotes: rows where two inputs hold the
// same text show it under the one it concerns.
TEST(ToolsRefusals, ShowUnderTheInputTheyConcern) {
    ToolsWindow window;
    const RefusalCase divider[] = {
        {{{"Vin", "100"}, {"Vout", "5"}, {"Tolerance %", "100"}}, "Tolerance % error"},
        {{{"Vin", "100"}, {"Vout", "5"}, {"Vin tolerance %", "100"}}, "Vin tolerance % error"},
        {{{"Vin", "5"}, {"Vout", "5"}}, "Vout error"},
        {{{"Vin", "5x"}, {"Vout", "5x"}}, "Vin error"},
        {{{"Vin", "5"}, {"Vout", "5x"}, {"Load", "5x"}}, "Vout error"},
        {{{"Vin", "12"}, {"Vout", "5"}, {"Load", "5x"}, {"Within %", "5x"}}, "Within % error"},
        {{{"Vin", "12"}, {"Vout", "5"}, {"Load", "12x"}}, "Load error"},
        {{{"Vin", "12"}, {"Vout", "5"}, {"Range", "12"}}, "Parts error"},
    };
    for (const RefusalCase& c : divider) {
        SCOPED_TRACE(c.shownUnder);
        EXPECT_EQ(refusalsFor(*window.divider(), c.typed),
                  QStringList{QString::fromLatin1(c.shownUnder)});
    }
    const RefusalCase network[] = {
        {{{"Target", "100"}, {"Tolerance %", "100"}}, "Tolerance % error"},
        {{{"Target", "100x"}, {"Tolerance %", "100x"}}, "Target error"},
        {{{"Target", "100"}, {"Range", "100"}}, "Parts error"},
    };
    for (const RefusalCase& c : network) {
        SCOPED_TRACE(c.shownUnder);
        EXPECT_EQ(refusalsFor(*window.network(), c.typed),
                  QStringList{QString::fromLatin1(c.shownUnder)});
    }
    const RefusalCase led[] = {
        {{{"Supply", "2"}, {"Forward voltage", "2"}, {"Current", "2"}}, "Supply error"},
        {{{"Supply", "5"}, {"Forward voltage", "5mA"}, {"Current", "5mA"}},
         "Forward voltage error"},
        {{{"Supply", "5"}, {"Forward voltage", "2"}, {"Current", "2 V"}}, "Current error"},
        {{{"Supply", "5"}, {"Forward voltage", "2"}, {"Current", "20mA"}, {"LEDs in series", "0"}},
         "LEDs in series error"},
    };
    for (const RefusalCase& c : led) {
        SCOPED_TRACE(c.shownUnder);
        EXPECT_EQ(refusalsFor(*window.led(), c.typed),
                  QStringList{QString::fromLatin1(c.shownUnder)});
    }
}

// Two inputs no other row pins: a bound on the worst case of parts from a stock, which states
// no tolerance, is refused under Within, not under the stock; and the longest string of LEDs
// (100 at 2 V from 400 V) is answered, a power resistor for the 200 V left over.
TEST(ToolsRefusals, WithinOfAStockAndTheLongestStringOfLeds) {
    QTemporaryDir dir;
    const QString stock = writeFile(dir, QStringLiteral("stock.txt"), "1k\n2k\n");
    ToolsWindow window;
    DividerPage& divider = *window.divider();
    divider.source.fromStock->setChecked(true);
    const std::string path = stock.toStdString();
    EXPECT_EQ(refusalsFor(divider, {{"Vin", "12"},
                                    {"Vout", "5"},
                                    {"Stock file", path.c_str()},
                                    {"Within %", "5"}}),
              QStringList{QStringLiteral("Within % error")});
    EXPECT_TRUE(divider.within.error->text().contains(QStringLiteral("tolerance")))
        << divider.within.error->text().toStdString();
    EXPECT_EQ(refusalsFor(divider, {{"Vin", "12"}, {"Vout", "5"}, {"Stock file", path.c_str()}}),
              QStringList{});
    LedPage& led = *window.led();
    EXPECT_EQ(refusalsFor(led, {{"Supply", "400"},
                                {"Forward voltage", "2"},
                                {"Current", "20mA"},
                                {"LEDs in series", "100"}}),
              QStringList{});
    EXPECT_EQ(led.results->linesText(), QStringLiteral("Resistor\t10 k\u2126\n"
                                                       "Current\t20 mA\t+0.0000%\n"
                                                       "Power\t4 W\tover 2.5 W: a power resistor\n"));
}

// A FIFO typed as the stock is refused at once, and the window still closes; "-" is a file of
// that name.
TEST(ToolsStock, AFifoIsRefusedAndDashIsAFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("parts.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    {
        ToolsWindow window;
        NetworkPage& network = *window.network();
        network.source.fromStock->setChecked(true);
        network.source.stock->setText(fifo);
        typeInto(network.target.edit, QStringLiteral("1k"));
        settle(network);
        EXPECT_EQ(shownErrors(&network), QStringList{QStringLiteral("Parts error")});
        EXPECT_TRUE(network.source.error->text().contains(QStringLiteral("not a regular file")))
            << network.source.error->text().toStdString();
        DividerPage& divider = *window.divider();
        divider.source.fromStock->setChecked(true);
        divider.source.stock->setText(fifo);
        typeInto(divider.vin.edit, QStringLiteral("5"));
        typeInto(divider.vout.edit, QStringLiteral("3.3"));
        settle(divider);
        EXPECT_EQ(shownErrors(&divider), QStringList{QStringLiteral("Parts error")});
        const QString here = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        divider.source.stock->setText(QStringLiteral("-"));
        settle(divider);
        EXPECT_EQ(divider.source.error->text(),
                  QStringLiteral("cannot read '-': No such file or directory"));
        writeFile(dir, QStringLiteral("-"), "1k\n2k\n");
        divider.source.stock->setText(QStringLiteral("./-"));
        divider.source.stock->setText(QStringLiteral("-"));
        settle(divider);
        QDir::setCurrent(here);
        EXPECT_TRUE(shownErrors(&divider).isEmpty()) << divider.source.error->text().toStdString();
        EXPECT_EQ(divider.results->item(0, 1)->text(), QStringLiteral("1 k\u2126"));
    }
}

TEST(ToolsStock, AByteOrderMarkIsNoPartOfIt) {
    QTemporaryDir dir;
    const QString plain = writeFile(dir, QStringLiteral("plain.txt"), "4k7\n10k\n2k2\n");
    const QString marked =
        writeFile(dir, QStringLiteral("marked.txt"), "\xef\xbb\xbf" "4k7\n10k\n2k2\n");
    ToolsWindow window;
    NetworkPage& page = *window.network();
    page.source.fromStock->setChecked(true);
    page.source.stock->setText(plain);
    typeInto(page.target.edit, QStringLiteral("3k"));
    settle(page);
    const QString want = page.results->linesText();
    ASSERT_FALSE(want.isEmpty());
    page.source.stock->setText(marked);
    settle(page);
    EXPECT_TRUE(shownErrors(&page).isEmpty()) << page.source.error->text().toStdString();
    EXPECT_EQ(page.results->linesText(), want);
}

// The stock is read once after each change of its name, not on each keystroke elsewhere; each
// change starts one search, whose first pair is the answer and the rest the alternatives.
TEST(ToolsStock, ReadOncePerChangeAndOneSearchPerChange) {
    QTemporaryDir dir;
    const QString stock = writeFile(dir, QStringLiteral("stock.txt"), "1k\n1k5\n2k2\n3k3\n4k7\n");
    ToolsWindow window;
    DividerPage& page = *window.divider();
    page.vin.edit->setText(QStringLiteral("5"));
    page.vout.edit->setText(QStringLiteral("3.3"));
    page.source.fromStock->setChecked(true);
    page.source.stock->setText(stock);
    settle(page);
    const int reads = page.source.stockReads();
    const int searches = page.searches();
    for (const char* tolerance : {"1", "2", "5"})
        page.tolerance.edit->setText(QString::fromLatin1(tolerance));
    page.vinTolerance.edit->setText(QStringLiteral("1"));
    page.vout.edit->setText(QStringLiteral("3"));
    settle(page);
    EXPECT_EQ(page.source.stockReads(), reads);
    EXPECT_EQ(page.searches(), searches + 5);
    ASSERT_GE(page.alternatives->rowCount(), 2);
    EXPECT_EQ(page.alternatives->item(0, 1)->text(), page.results->item(0, 1)->text());
    EXPECT_EQ(page.alternatives->item(0, 2)->text(), page.results->item(1, 1)->text());
    page.source.stock->setText(stock + QStringLiteral(" "));
    page.source.stock->setText(stock);
    settle(page);
    EXPECT_EQ(page.source.stockReads(), reads + 2);
}

// Whatever a bound on the worst case is, the page shows an answer or one line, and goes on.
TEST(ToolsSearch, AnyWithinShowsAnAnswerOrOneLine) {
    ToolsWindow window;
    DividerPage& page = *window.divider();
    page.vin.edit->setText(QStringLiteral("12"));
    page.vout.edit->setText(QStringLiteral("5"));
    for (const char* within : {"150", "100", "1000000"}) {
        SCOPED_TRACE(within);
        page.within.edit->setText(QString::fromLatin1(within));
        settle(page);
        EXPECT_LE(shownErrors(&page).size(), 1);
        EXPECT_TRUE(page.results->rowCount() > 0 || shownErrors(&page).size() == 1);
    }
    page.within.edit->clear();
    settle(page);
    EXPECT_TRUE(shownErrors(&page).isEmpty());
    EXPECT_GT(page.results->rowCount(), 0);
}

TEST(ToolsSearch, AThrowIsOneLineAndTheRunnerNeverWaitsForASearch) {
    QObject context;
    std::vector<std::string> faults;
    auto runner = std::make_unique<SearchRunner>(
        &context, [&faults](const std::string& fault) { faults.push_back(fault); });
    runner->start([]() -> SearchRunner::Show {
        throw std::invalid_argument("a fraction minus a larger one");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner->busy(); }, 60000));
    EXPECT_EQ(faults, std::vector<std::string>{"the search failed: a fraction minus a larger one"});

    // A search that ends only once the runner is gone, as one waiting on a FIFO would.
    auto release = std::make_shared<std::promise<void>>();
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    bool shown = false;
    runner->start([gate = release->get_future().share(), started, ended, &shown] {
        *started = true;
        gate.wait();
        *ended = true;
        return SearchRunner::Show([&shown] { shown = true; });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started->load(); }, 60000));
    runner.reset(); // returns while the search runs
    EXPECT_FALSE(ended->load());
    release->set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended->load(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown); // its answer is dropped
}

// A settings file that is a FIFO would hold the start in its reading: it is left aside.
TEST(ToolsSettingsFile, AFifoIsLeftAsideAndARegularFileIsUsed) {
    QTemporaryDir dir;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("zelcalc")));
    const QString path = settingsPath();
    EXPECT_EQ(path, dir.filePath(QStringLiteral("zelcalc/resistor-tools.ini")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(openSettings(), nullptr);
    ToolsWindow window(nullptr);
    EXPECT_EQ(window.tabs->count(), 7);
    ASSERT_TRUE(QFile::remove(path));
    {
        const auto settings = openSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->fileName(), path);
        settings->setValue(QStringLiteral("page"), 2);
    }
    EXPECT_TRUE(QFileInfo(path).isFile());
    qputenv("XDG_CONFIG_HOME", before);
}

} // namespace
} // namespace zel::tools
