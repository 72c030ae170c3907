// SPDX-License-Identifier: MIT
// The tools window's pages driven as a user would (typing, picking, reading the results), and
// a table of inputs through both the window's pages and zelcalc-cli, compared answer by answer.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "process.h"
#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"
#include "zel/tools/command.h"
#include "zel/tools/field.h"
#include "zel/tools/window.h"

namespace zel::tools {
namespace {

using test::typeInto;

// What the CLI prints for `args`: its lines, or its refusal as the window words it (the text
// after "zelcalc-cli: ", up to the usage hint).
struct CliAnswer {
    // The refusal stays empty when the command succeeds, and the comparisons below use that to
    // tell whether an error label has to be checked as well.
    std::string lines, refusal;
};

// Runs the command line with a page's own arguments(). Comparing its output with the page
// therefore tests two things at once: that the arguments describe the inputs, and that both
// programs give the same answer for them.
CliAnswer runCli(const QStringList& args) {
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    const test::ProcessResult r = test::runProcess(ZELCALC_CLI, argv);
    CliAnswer answer{r.out, {}};
    if (r.status != 0) {
        std::string err = r.err;
        const std::string prefix = "zelcalc-cli: ";
        // The prefix is cut only where it stands at the start; a message without it is kept whole,
        // so the comparison that fails shows it.
        if (err.starts_with(prefix))
            err.erase(0, prefix.size());
        // Keeps the first line, leaving out the usage hint. Without a line break find() gives
        // npos, and substr then takes the whole text.
        answer.refusal = err.substr(0, err.find('\n'));
    }
    return answer;
}

// Waits for a page's search to show its answer; events, not a time, decide.
template <class Page> void settle(const Page& page) {
    // The 60000 ms are a ceiling, not a delay: the wait ends once the page is idle. A failed
    // ASSERT here returns from settle alone, so the calling test goes on and may report further
    // failures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searching(); }, 60000));
    QCoreApplication::processEvents();
}

// GoogleTest builds a new fixture for each test, so each one starts with a fresh window that was
// given no settings, and no text or choice carries over from another test.
class ToolsWindowTest : public ::testing::Test {
protected:
    ToolsWindow window;
};

TEST_F(ToolsWindowTest, HasNinePagesInOrderReachedByCtrlDigits) {
    // The order matters beyond this test: Ctrl+1 to Ctrl+9 follow it, and the remembered page is
    // stored and restored by its index.
    const char* names[] = {"Standard value", "Read marking", "Network", "Divider", "LED",
                           "Regulator",      "Amplifier",    "Parts list", "Labels"};
    ASSERT_EQ(window.tabs->count(), 9);
    window.show();
    // Qt delivers a window's shortcuts to the active window, so the key clicks below would do
    // nothing without this.
    ASSERT_TRUE(test::activate(&window));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(window.tabs->widget(i)->accessibleName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(window.tabs->tabText(i), QString::fromLatin1(names[i]));
    }
    // Goes from the last page to the first so that each key has to change the page; going up,
    // Ctrl+1 could pass merely because the first page was already open. Qt's digit keys are
    // consecutive: Key_1 + 8 is Key_9.
    for (int i = 8; i >= 0; --i) {
        QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_1 + i), Qt::ControlModifier);
        EXPECT_EQ(window.tabs->currentIndex(), i);
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zel Resistor Tools"));
}

TEST_F(ToolsWindowTest, StandardValueAnswersAsYouTypeWithBandsAndCodes) {
    StandardPage& page = *window.standard();
    typeInto(page.value.edit, QStringLiteral("4k7"));
    // The series is E96 until another is picked. 4.7 k lies between 4.64 k (4.64/4.7 is 1.28% low)
    // and 4.75 k (1.06% high), so Nearest repeats Above. The bands are those of the nearest value,
    // 475 times 10 at 1%, not of the text typed.
    EXPECT_EQ(page.results->linesText(),
              QStringLiteral("Nearest\t4.75 k\u2126\t+1.06%\n"
                             "Below\t4.64 k\u2126\t-1.28%\n"
                             "Above\t4.75 k\u2126\t+1.06%\n"
                             "Bands\tyellow violet green brown brown\n"));
    EXPECT_EQ(page.drawing->accessibleDescription(),
              QStringLiteral("yellow violet green brown brown"));
    // Both codes mark 4.75 k: 4751 is 475 times 10 to the power 1, and in 66B the 66 stands for
    // 475 and the B for times 10.
    EXPECT_EQ(page.smd->linesText(), QStringLiteral("4-character\t4751\nEIA-96\t66B\n"));
    // Every series at once, whichever is chosen.
    EXPECT_EQ(page.everySeries->linesText(), QStringLiteral("E3\t4.7 k\u2126\t+0.00%\n"
                                                            "E6\t4.7 k\u2126\t+0.00%\n"
                                                            "E12\t4.7 k\u2126\t+0.00%\n"
                                                            "E24\t4.7 k\u2126\t+0.00%\n"
                                                            "E48\t4.64 k\u2126\t-1.28%\n"
                                                            "E96\t4.75 k\u2126\t+1.06%\n"
                                                            "E192\t4.7 k\u2126\t+0.00%\n"));
    // Picking a series answers again without a keystroke. 4.7 k is itself in E24, so two figures
    // are enough: 472 is 47 times 100, and 4701 is 470 times 10.
    page.series->setCurrentText(QStringLiteral("E24"));
    EXPECT_EQ(page.drawing->accessibleDescription(), QStringLiteral("yellow violet red gold"));
    EXPECT_EQ(page.smd->linesText(), QStringLiteral("3-character\t472\n4-character\t4701\n"));
    // A standard value: the neighbours either side, not the value three times.
    EXPECT_EQ(page.results->linesText(), QStringLiteral("Nearest\t4.7 k\u2126\t+0.00%\n"
                                                        "Below\t4.3 k\u2126\t-8.51%\n"
                                                        "Above\t5.1 k\u2126\t+8.51%\n"
                                                        "Bands\tyellow violet red gold\n"));
    EXPECT_EQ(page.everySeries->rowCount(), 7);
    // A value that cannot be read: the reason under the field, the results cleared.
    QTest::keyClicks(page.value.edit, QStringLiteral("x"));
    // No wait is needed on this page: the answer is made within the keystroke, so the cleared
    // table can be read at once.
    EXPECT_EQ(page.results->rowCount(), 0);
    EXPECT_TRUE(page.drawing->bands().empty());
    EXPECT_FALSE(page.value.error->isHidden());
    EXPECT_TRUE(page.value.error->text().startsWith(QStringLiteral("\"4k7x\" is not")))
        << page.value.error->text().toStdString();
    // Taking the bad character away must bring the whole answer back, not merely hide the error.
    QTest::keyClick(page.value.edit, Qt::Key_Backspace);
    EXPECT_TRUE(page.value.error->isHidden());
    EXPECT_EQ(page.results->rowCount(), 4);
}

TEST_F(ToolsWindowTest, ReadMarkingOffersOnlyTheColoursAllowedAndFollowsEveryPick) {
    MarkingPage& page = *window.marking();
    // The page answers before anything is picked: it opens on yellow violet red gold, which is 47
    // times 100 at 5%.
    EXPECT_EQ(page.results->linesText(),
              QStringLiteral("Value\t4.7 k\u2126\nTolerance\t\u00B15%\n"));
    // The tolerance band offers no black; the first digit band no gold.
    EXPECT_EQ(page.bands[3]->findText(QStringLiteral("black")), -1);
    EXPECT_GE(page.bands[3]->findText(QStringLiteral("gold")), 0);
    EXPECT_EQ(page.bands[0]->findText(QStringLiteral("gold")), -1);
    // The third of four bands is the multiplier, so orange turns 47 times 100 into 47 times 1000.
    // The drawing and the table must both follow a single pick.
    page.bands[2]->setCurrentText(QStringLiteral("orange"));
    EXPECT_EQ(page.drawing->accessibleDescription(), QStringLiteral("yellow violet orange gold"));
    EXPECT_EQ(page.results->item(0, 1)->text(), QStringLiteral("47 k\u2126"));
    page.count->setCurrentText(QStringLiteral("6"));
    EXPECT_EQ(page.drawing->bands().size(), 6u);
    EXPECT_EQ(page.results->rowCount(), 3); // value, tolerance, tempco
    // Every place offers only what may stand there; no black leads a code.
    for (int n = 3; n <= 6; ++n) {
        // Goes through each count and place. The lists are compared whole, so a colour that is
        // missing, extra or out of order fails.
        page.count->setCurrentText(QString::number(n));
        for (int place = 0; place < n; ++place) {
            QStringList offered;
            for (int i = 0; i < page.bands[place]->count(); ++i)
                offered << page.bands[place]->itemText(i);
            QStringList allowed;
            // bandColours gives what the marking standard lets stand at a place, counted from 0.
            // The page offers the same colours except for black in the first place, so that
            // exception is applied here before comparing.
            for (const std::string_view name : bandColours(n, place))
                if (place > 0 || name != "black")
                    allowed << QString::fromLatin1(name.data(), name.size());
            EXPECT_EQ(offered, allowed) << n << " bands, place " << place;
        }
    }
    // The R stands for the decimal point. Such a code states no tolerance, so the table has one
    // line where the bands gave two.
    typeInto(page.code.edit, QStringLiteral("4R7"));
    EXPECT_EQ(page.results->linesText(), QStringLiteral("Value\t4.7 \u2126\n"));
    typeInto(page.code.edit, QStringLiteral("9Q"));
    EXPECT_EQ(page.results->rowCount(), 0);
    EXPECT_FALSE(page.code.error->isHidden());
    // A pick goes back to the bands.
    page.bands[0]->setCurrentText(QStringLiteral("red"));
    EXPECT_TRUE(page.code.edit->text().isEmpty());
    EXPECT_TRUE(page.code.error->isHidden());
    EXPECT_GE(page.results->rowCount(), 2);
}

// Another count of bands keeps the value where that count can mark it, and the tolerance and
// tempco bands where both counts have them; a typed code is the one resistor the page shows.
TEST_F(ToolsWindowTest, ReadMarkingKeepsTheValueAcrossCountsAndShowsOneResistor) {
    MarkingPage& page = *window.marking();
    // Reads as many lists as the chosen count has bands. The choices start at 3 bands, so index 0
    // means 3 and index 3 means 6; lists past the count are left out.
    const auto picks = [&page] {
        QStringList names;
        for (int i = 0; i < page.count->currentIndex() + 3; ++i)
            names << page.bands[static_cast<std::size_t>(i)]->currentText();
        return names.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_EQ(picks(), "yellow violet red gold");
    page.count->setCurrentText(QStringLiteral("6"));
    // Going from two figures to three rewrites the digits but not the value: 47 times 100 becomes
    // 470 times 10, so red turns into black brown. Gold still means 5%, and the tempco band, which
    // four bands lack, starts at black, 250 ppm/K.
    EXPECT_EQ(picks(), "yellow violet black brown gold black");
    EXPECT_EQ(page.results->linesText(),
              QStringLiteral("Value\t4.7 k\u2126\nTolerance\t\u00B15%\nTempco\t250 ppm/K\n"));
    page.bands[5]->setCurrentText(QStringLiteral("brown"));
    page.bands[2]->setCurrentText(QStringLiteral("red")); // 4.72 k
    page.count->setCurrentText(QStringLiteral("5"));
    // Five and six bands both have three figures, so 472 times 10 passes over as it is and the
    // sixth band falls away.
    EXPECT_EQ(picks(), "yellow violet red brown gold");
    page.count->setCurrentText(QStringLiteral("4")); // two figures: the nearest, 4.7 k
    EXPECT_EQ(picks(), "yellow violet red gold");
    page.count->setCurrentText(QStringLiteral("6")); // the tempco picked before is kept
    EXPECT_EQ(picks(), "yellow violet black brown gold black");
    // Three bands have no place for a tolerance, and its absence reads as 20%, while 47 times 100
    // stays.
    page.count->setCurrentText(QStringLiteral("3"));
    EXPECT_EQ(picks(), "yellow violet red");
    EXPECT_EQ(page.results->linesText(),
              QStringLiteral("Value\t4.7 k\u2126\nTolerance\t\u00B120%\n"));
    page.count->setCurrentText(QStringLiteral("4"));
    EXPECT_EQ(picks(), "yellow violet red silver"); // ±10 %, the nearest to three bands' ±20 %

    // A code: the lists and the drawing show its bands, or none when bands cannot mark it.
    typeInto(page.code.edit, QStringLiteral("4R7"));
    // The code moves the count too. With no tolerance stated, three bands mark it exactly: 47
    // times 0.1, where gold is the multiplier.
    EXPECT_EQ(picks(), "yellow violet gold");
    EXPECT_EQ(page.drawing->accessibleDescription(), QStringLiteral("yellow violet gold"));
    typeInto(page.code.edit, QStringLiteral("01C")); // EIA-96: 10 kΩ ±1 %
    // 01C is 100 times 100. The two figures 1 and 0 with times 1000 give the same 10 k, so four
    // bands are enough, and the last brown carries the 1%.
    EXPECT_EQ(picks(), "brown black orange brown");
    EXPECT_EQ(page.results->linesText(),
              QStringLiteral("Value\t10 k\u2126\nTolerance\t\u00B11%\n"));
    typeInto(page.code.edit, QStringLiteral("4751")); // three figures, no tolerance
    // Three figures need five bands or more, and those state a tolerance that the code does not
    // give. Rather than invent one, the page leaves the lists without a choice (index -1) and the
    // drawing empty, while the table still shows the value.
    EXPECT_EQ(page.bands[0]->currentIndex(), -1);
    EXPECT_TRUE(page.drawing->bands().empty());
    EXPECT_EQ(page.results->linesText(), QStringLiteral("Value\t4.75 k\u2126\n"));
    // A pick after it reads the bands again, from what the lists offer.
    page.bands[0]->setCurrentText(QStringLiteral("green"));
    EXPECT_TRUE(page.code.edit->text().isEmpty());
    EXPECT_TRUE(page.bandsError->isHidden()) << page.bandsError->text().toStdString();
    EXPECT_EQ(page.drawing->bands().size(),
              static_cast<std::size_t>(page.count->currentIndex() + 3));
    // What the page reads is what the command line reads.
    EXPECT_EQ(page.results->linesText().toStdString(), runCli(page.arguments()).lines);
}

TEST_F(ToolsWindowTest, NetworkSearchesOffTheThreadAndDrawsTheSelectedLine) {
    NetworkPage& page = *window.network();
    typeInto(page.target.edit, QStringLiteral("1234"));
    settle(page);
    // One line for each number of parts, up to two here. 1.24 k is the nearest single E96 value, 6
    // ohms or 0.4862% high; 536 + 698 meets 1234 exactly.
    EXPECT_EQ(page.results->linesText(),
              QStringLiteral(
                  "1\t1.24k\t1.24 k\u2126\t+0.4862%\n2\t536 + 698\t1.234 k\u2126\t+0.0000%\n"));
    // Nothing was clicked yet: the page itself selects the closest line, and the drawing shows
    // that one until another row is selected.
    EXPECT_EQ(page.drawing->accessibleDescription(), QStringLiteral("536 in series with 698"));
    page.results->selectRow(0);
    EXPECT_EQ(page.drawing->accessibleDescription(), QStringLiteral("1.24k"));
    // Many changes in a row: only the last one's answer stays.
    for (const char* target : {"1", "12", "123", "1k", "1k5"})
        typeInto(page.target.edit, QString::fromLatin1(target));
    // One wait after five changes. An answer to an earlier text that came late would replace the
    // table, and the check on 1.5k would catch it.
    settle(page);
    EXPECT_TRUE(page.results->linesText().startsWith(QStringLiteral("1\t1.5k\t1.5 k\u2126")));
    typeInto(page.target.edit, QStringLiteral("-3"));
    settle(page);
    EXPECT_EQ(page.results->rowCount(), 0);
    EXPECT_FALSE(page.target.error->isHidden());
}

// A four-part search of 2,000 parts takes a while: the keystrokes return at once, the page
// stays empty and says it is searching, and the answer that comes is the last text's.
TEST_F(ToolsWindowTest, LargeSearchLeavesTheWindowFreeAndAnswersTheLastText) {
    QTemporaryDir dir;
    QFile stock(dir.filePath(QStringLiteral("stock.txt")));
    ASSERT_TRUE(stock.open(QIODevice::WriteOnly));
    // Writes 2000 different values in steps of 7, from 1000 to 14993, one a line.
    for (int i = 0; i < 2000; ++i)
        stock.write(QByteArray::number(1000 + 7 * i) + "\n");
    stock.close();
    NetworkPage& page = *window.network();
    // Parts and stock are set before the target, so that the search which starts with its text is
    // already the large one.
    page.parts->setCurrentText(QStringLiteral("4"));
    page.source.fromStock->setChecked(true);
    typeInto(page.source.stock, stock.fileName());
    typeInto(page.target.edit, QStringLiteral("12345.6"));
    // Read straight after the typing, with no wait in between. If the search ran inside the
    // keystroke, searching() would be false here and the table already filled.
    EXPECT_TRUE(page.searching());
    EXPECT_EQ(page.results->rowCount(), 0);
    settle(page);
    const CliAnswer cli = runCli(page.arguments());
    EXPECT_EQ(page.results->linesText().toStdString(), cli.lines);
    // One line for each number of parts from 1 to 4.
    EXPECT_EQ(page.results->rowCount(), 4);
}

TEST_F(ToolsWindowTest, DividerShowsPowerWorstCaseAndAlternatives) {
    DividerPage& page = *window.divider();
    typeInto(page.vin.edit, QStringLiteral("5"));
    typeInto(page.vout.edit, QStringLiteral("3.3"));
    settle(page);
    // The figures below follow from the pair 1.37 k and 2.67 k at 5 V: 5 times 2.67/4.04 is
    // 3.30446 V, 5 V over 4.04 k is 1.23762 mA, and that current squared times 1.37 k is 2.09845
    // mW in R1.
    EXPECT_EQ(page.results->item(0, 1)->text(), QStringLiteral("1.37 k\u2126"));
    // Each quantity with its prefix and unit, to the command line's six figures.
    EXPECT_EQ(page.results->item(2, 1)->text(), QStringLiteral("3.30446 V"));
    EXPECT_EQ(page.results->item(5, 1)->text(), QStringLiteral("1.23762 mA"));
    EXPECT_EQ(page.results->item(6, 1)->text(), QStringLiteral("2.09845 mW"));
    EXPECT_TRUE(page.results->linesText().contains(QStringLiteral("Power R1\t")));
    EXPECT_EQ(page.alternatives->rowCount(), 5);
    EXPECT_EQ(page.drawing->accessibleDescription(),
              QStringLiteral("R1 1.37k from Vin to Vout, R2 2.67k from Vout to ground"));
    // A divider can only lower its input, so 6 V from 5 V is refused. The message belongs under
    // Vout, and the table is emptied.
    typeInto(page.vout.edit, QStringLiteral("6"));
    settle(page);
    EXPECT_EQ(page.results->rowCount(), 0);
    EXPECT_TRUE(page.vout.error->text().startsWith(QStringLiteral("a divider's output")));
    // Vout is made valid again first, so that the load's bad text is what remains to be refused.
    typeInto(page.vout.edit, QStringLiteral("3.3"));
    typeInto(page.load.edit, QStringLiteral("10q"));
    settle(page);
    EXPECT_FALSE(page.load.error->isHidden());
}

// Sets most of the page's optional inputs at once and compares with the command line, so an input
// that the page shows but leaves out of arguments() would make the two answers differ.
TEST_F(ToolsWindowTest, DividerTakesACurrentWindowExclusionDriftAndTheLoadsTolerance) {
    DividerPage& page = *window.divider();
    page.source.series->setCurrentText(QStringLiteral("E12"));
    typeInto(page.vin.edit, QStringLiteral("12"));
    typeInto(page.vout.edit, QStringLiteral("5"));
    typeInto(page.exclude.edit, QStringLiteral("4k7"));
    typeInto(page.current.edit, QStringLiteral("100u..1m"));
    typeInto(page.tempco.edit, QStringLiteral("100"));
    typeInto(page.temperature.edit, QStringLiteral("-40..85"));
    typeInto(page.load.edit, QStringLiteral("100k"));
    typeInto(page.loadTolerance.edit, QStringLiteral("10"));
    settle(page);
    const CliAnswer cli = runCli(page.arguments());
    EXPECT_EQ(page.results->linesText().toStdString(), cli.lines);
    // Checked because two empty outputs would also be equal: the comparison above means something
    // only if the command line did answer.
    EXPECT_EQ(cli.refusal, "");
    EXPECT_TRUE(page.arguments().contains(QStringLiteral("--load-tolerance")));
    // One alternative an output: no decade copies of one ratio.
    QStringList outputs;
    for (int row = 0; row < page.alternatives->rowCount(); ++row)
        outputs << page.alternatives->item(row, 3)->text();
    EXPECT_EQ(outputs.size(), 5);
    // removeDuplicates() returns how many entries it took out, so 0 means that the five outputs
    // all differ.
    EXPECT_EQ(outputs.removeDuplicates(), 0);
    // Each refusal under its own field.
    typeInto(page.current.edit, QStringLiteral("2m..1m"));
    settle(page);
    EXPECT_TRUE(page.current.error->text().contains(QStringLiteral("backwards")));
    typeInto(page.current.edit, QString());
    // The drift needs both inputs. The tempco is still 100 here, and the refusal shows under the
    // empty temperature field, the one that has to be filled in.
    typeInto(page.temperature.edit, QString());
    settle(page);
    EXPECT_TRUE(page.temperature.error->text().startsWith(QStringLiteral("'--tempco' needs")));
    // The tempco goes too, which ends the refusal about the temperature, so that the unreadable
    // exclusion is the one fault left.
    typeInto(page.tempco.edit, QString());
    typeInto(page.exclude.edit, QStringLiteral("4k7x"));
    settle(page);
    EXPECT_FALSE(page.exclude.error->isHidden());
    EXPECT_EQ(page.results->rowCount(), 0);
}

TEST_F(ToolsWindowTest, RegulatorDrawsItsPinAndAnswersAsTheCommandLine) {
    RegulatorPage& page = *window.regulator();
    typeInto(page.vout.edit, QStringLiteral("3.3"));
    typeInto(page.vref.edit, QStringLiteral("0.8"));
    settle(page);
    // The reference stands across R2, so the output is 0.8 times (1 + 3.57/1.15), about 3.283 V,
    // or 0.5% under the 3.3 V asked for.
    EXPECT_EQ(page.results->item(0, 1)->text(), QStringLiteral("3.57 k\u2126"));
    EXPECT_EQ(page.alternatives->rowCount(), 5);
    EXPECT_EQ(page.drawing->accessibleDescription(),
              QStringLiteral("R1 3.57k from Vout to the feedback pin, R2 1.15k from the pin to "
                             "ground; the reference 0.8 V across R2"));
    // From here on the adjust pin's own current enters the sum as a range. The lines are compared
    // with the command line instead of fixed numbers, so a change to the calculation shared by
    // both does not break this part.
    page.adjustPin->setChecked(true);
    typeInto(page.vout.edit, QStringLiteral("5"));
    typeInto(page.vref.edit, QStringLiteral("1.25"));
    typeInto(page.pinCurrent.edit, QStringLiteral("50u..100u"));
    typeInto(page.current.edit, QStringLiteral("5m..10m"));
    page.source.range->setText(QStringLiteral("10..10k"));
    settle(page);
    const CliAnswer cli = runCli(page.arguments());
    EXPECT_EQ(page.results->linesText().toStdString(), cli.lines);
    EXPECT_TRUE(page.arguments().contains(QStringLiteral("--adjust-pin")));
    EXPECT_TRUE(page.drawing->accessibleDescription().endsWith(
        QStringLiteral("the pin's current 50u..100u flows out through R2")));
    // The alternatives are a second table with a form of its own on the command line: adding --top
    // 5 to the page's arguments must print the same ranking, line for line.
    const CliAnswer ranked =
        runCli(page.arguments() << QStringLiteral("--top") << QStringLiteral("5"));
    EXPECT_EQ(page.alternatives->linesText().toStdString(), ranked.lines);
    // Refusals under their fields.
    typeInto(page.pinCurrent.edit, QStringLiteral("-1u"));
    settle(page);
    EXPECT_EQ(page.pinCurrent.error->text().toStdString(), runCli(page.arguments()).refusal);
    // Emptied so that the next refusal is Vout's own: 1 V lies below the 1.25 V reference, which
    // such a circuit cannot go under.
    typeInto(page.pinCurrent.edit, QString());
    typeInto(page.vout.edit, QStringLiteral("1"));
    settle(page);
    EXPECT_TRUE(page.vout.error->text().startsWith(QStringLiteral("a regulator's output")));
    EXPECT_EQ(page.results->rowCount(), 0);
}

TEST_F(ToolsWindowTest, AmplifierDrawsTheOpAmpAndAnswersAsTheCommandLine) {
    AmplifierPage& page = *window.amplifier();
    page.source.series->setCurrentText(QStringLiteral("E24"));
    typeInto(page.gain.edit, QStringLiteral("47"));
    settle(page);
    // The result is kept in a variable because it is run again after the change to inverting: each
    // form is compared with its own command.
    CliAnswer cli = runCli(page.arguments());
    EXPECT_EQ(page.results->linesText().toStdString(), cli.lines);
    EXPECT_EQ(page.results->item(2, 0)->text(), QStringLiteral("Gain"));
    EXPECT_TRUE(page.drawing->accessibleDescription().startsWith(
        QStringLiteral("Non-inverting amplifier of gain 47: R1 180k")));
    // The same field serves both forms. The gain is typed without a sign, and the checkbox makes
    // it inverting, where a gain as low as 1 or less is also possible.
    page.inverting->setChecked(true);
    typeInto(page.gain.edit, QStringLiteral("2.2"));
    typeInto(page.tempco.edit, QStringLiteral("100"));
    typeInto(page.temperature.edit, QStringLiteral("0..70"));
    settle(page);
    cli = runCli(page.arguments());
    EXPECT_EQ(page.results->linesText().toStdString(), cli.lines);
    EXPECT_TRUE(page.drawing->accessibleDescription().startsWith(
        QStringLiteral("Inverting amplifier of gain 2.2")));
    page.inverting->setChecked(false);
    // A non-inverting gain is 1 plus a ratio of two resistors, so exactly 1 would need a ratio of
    // zero and no pair can give it. The refusal must read as the command line words it.
    typeInto(page.gain.edit, QStringLiteral("1"));
    settle(page);
    EXPECT_EQ(page.gain.error->text().toStdString(), runCli(page.arguments()).refusal);
}

TEST_F(ToolsWindowTest, LedGivesTheResistorAndTypicalVoltagesFillTheField) {
    LedPage& page = *window.led();
    typeInto(page.supply.edit, QStringLiteral("5"));
    page.typical->setCurrentIndex(2); // red
    // Setting the index from code does not emit activated(), which Qt keeps for a user's pick. The
    // page fills the field on that signal, so the test sends it itself.
    emit page.typical->activated(2);
    // Typed last to complete the inputs. The forward voltage must still be the 2 that the choice
    // filled in, and the choice must still be shown.
    typeInto(page.current.edit, QStringLiteral("20mA"));
    EXPECT_EQ(page.forward.edit->text(), QStringLiteral("2"));
    EXPECT_TRUE(page.typical->currentText().contains(QStringLiteral("typical")));
    EXPECT_EQ(page.results->item(0, 0)->text(), QStringLiteral("Resistor"));
}

TEST_F(ToolsWindowTest, CopiesLinesAndTheCommandLine) {
    StandardPage& page = *window.standard();
    typeInto(page.value.edit, QStringLiteral("4k7 ohm"));
    // Row 1 is the Below line. Ctrl+C must copy this line alone, with tabs between the cells and a
    // line break at the end.
    page.results->selectRow(1);
    page.results->setFocus();
    QTest::keyClick(page.results, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Below\t4.64 k\u2126\t-1.28%\n"));
    // With Shift the same key copies the command instead. The typed text holds a space, so it is
    // quoted to reach the program as one argument.
    QTest::keyClick(page.results, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("zelcalc-cli --nearest '4k7 ohm' --series E96 --readable"));
    // A single quote cannot stand inside single quotes in a shell, so the quoting is closed, an
    // escaped quote put in, and the quoting opened again.
    EXPECT_EQ(shellQuoted(QStringLiteral("it's")), QStringLiteral("'it'\\''s'"));
    // A value that starts with a dash is joined to its option by "=", as a separate word -5 could
    // be taken for an option.
    EXPECT_EQ(cliCommand(optionWords(QStringLiteral("--nearest"), QStringLiteral("-5"))),
              QStringLiteral("zelcalc-cli --nearest=-5"));
}

// "Copy as command" is a button on every page, not only a menu entry and a shortcut.
TEST_F(ToolsWindowTest, EveryPageHasACopyAsCommandButton) {
    typeInto(window.standard()->value.edit, QStringLiteral("4k7"));
    typeInto(window.led()->supply.edit, QStringLiteral("5"));
    // Pairs each page with the arguments it holds now, after the two fields above were filled.
    // Nothing changes the inputs afterwards, so the copied text can be compared with them.
    const std::pair<QWidget*, QStringList> pages[] = {
        {window.standard(), window.standard()->arguments()},
        {window.marking(), window.marking()->arguments()},
        {window.network(), window.network()->arguments()},
        {window.divider(), window.divider()->arguments()},
        {window.led(), window.led()->arguments()},
        {window.regulator(), window.regulator()->arguments()},
        {window.amplifier(), window.amplifier()->arguments()},
        {window.partsList(), window.partsList()->arguments()}};
    window.show();
    for (const auto& [page, arguments] : pages) {
        SCOPED_TRACE(page->accessibleName().toStdString());
        // A page of a tab widget is hidden until it is the current one, so it is brought to the
        // front before its button is clicked.
        window.tabs->setCurrentWidget(page);
        auto* button = page->findChild<QPushButton*>(QStringLiteral("Copy as command"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisibleTo(page));
        // Emptied so that the command copied from the page before cannot pass for this page's.
        QApplication::clipboard()->clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), cliCommand(arguments));
    }
}

TEST(ToolsSettings, RememberedBetweenRunsAndADamagedFileIgnored) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tools.ini"));
    {
        // The block is the first run. The window keeps a pointer to the settings, so they are
        // declared first and destroyed last; their destructor writes the file that the second
        // block opens.
        QSettings settings(file, QSettings::IniFormat);
        ToolsWindow window(&settings);
        typeInto(window.standard()->value.edit, QStringLiteral("10k"));
        window.tabs->setCurrentIndex(3);
        window.save();
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        ToolsWindow window(&settings);
        EXPECT_EQ(window.standard()->value.edit->text(), QStringLiteral("10k"));
        EXPECT_EQ(window.tabs->currentIndex(), 3);
        // The restored text must also be answered: the four lines are there without a keystroke.
        EXPECT_EQ(window.standard()->results->rowCount(), 4);
    }
    QFile damaged(file);
    // Opening for writing alone truncates the file, so nothing of the good settings is left
    // beneath the damaged bytes.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\xff\xfe[\x01garbage\n=\n[standard\nvalue=\"\x80");
    damaged.close();
    QSettings settings(file, QSettings::IniFormat);
    ToolsWindow window(&settings);
    // With settings that cannot be used the window must still open with its full set of pages.
    EXPECT_EQ(window.tabs->count(), 9);
}

// The LED page's typical forward voltage is remembered as chosen, with the field as typed.
TEST(ToolsSettings, TheLedChoiceIsRemembered) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tools.ini"));
    {
        QSettings settings(file, QSettings::IniFormat);
        ToolsWindow window(&settings);
        LedPage& page = *window.led();
        // Finds the entry by how its text starts, so the rest of its wording may change. The check
        // above 0 rules out both a failed search (-1) and the first entry.
        const int blue = page.typical->findText(QStringLiteral("blue"), Qt::MatchStartsWith);
        ASSERT_GT(blue, 0);
        page.typical->setCurrentIndex(blue);
        emit page.typical->activated(blue);
        EXPECT_EQ(page.forward.edit->text(), QStringLiteral("3.1"));
        window.save();
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        ToolsWindow window(&settings);
        // The choice and the field are checked apart: restoring just the 3.1 would leave the list
        // on another entry.
        EXPECT_TRUE(window.led()->typical->currentText().startsWith(QStringLiteral("blue")))
            << window.led()->typical->currentText().toStdString();
        EXPECT_EQ(window.led()->forward.edit->text(), QStringLiteral("3.1"));
    }
}

TEST(ToolsLibrary, SmdCodesReadBackAsTheirValue) {
    for (const char* text : {"4700", "4.7", "0.47", "47.5", "4750", "10", "100000", "1", "0.1"}) {
        const Decimal ohms = *parsePlainDecimal(text);
        const SmdCodes codes = smdCodes(ohms, answers::e96Values());
        // A value may lack some of the codes: 4.7 has no EIA-96 code, for one. An empty code means
        // that the form cannot mark the value and is passed over; a code that is given must read
        // back to exactly the same value, not a rounded one.
        for (const std::string* code : {&codes.threeDigit, &codes.fourDigit, &codes.eia96})
            if (!code->empty()) {
                const MarkingReading reading = readMarking(*code, answers::e96Values());
                EXPECT_TRUE(reading.ok() && reading.ohms == ohms) << text << " " << *code;
            }
    }
    EXPECT_EQ(smdCodes(*parsePlainDecimal("4.7"), answers::e96Values()).threeDigit, "4R7");
    EXPECT_EQ(smdCodes(*parsePlainDecimal("10000"), answers::e96Values()).eia96, "01C");
    EXPECT_TRUE(smdCodes(*parsePlainDecimal("4.7"), answers::e96Values()).eia96.empty());
    // Places count from 0, so place 3 of 4 bands is the tolerance. A count of bands that does not
    // exist gives an empty list, as the next line checks with 7.
    EXPECT_EQ(bandColours(4, 3).size(), 10u); // the colours that stand for a tolerance
    EXPECT_TRUE(bandColours(7, 0).empty());
}

// The same inputs through the window's pages and through zelcalc-cli: the same lines, or the
// same refusal under the field.
TEST(ToolsAgainstCli, SameAnswersAsTheCommandLine) {
    // One window serves the whole table, so what a row leaves in a field is still there for the
    // next. Each loop therefore sets the fields it varies on each pass, typing an empty text where
    // a row has none.
    ToolsWindow window;
    const std::pair<const char*, const char*> nearest[] = {
        {"4k7", "E96"},  {"1", "E3"},    {"999.5", "E192"}, {"2M2", "E6"},  {"0.0471", "E24"},
        {"12,5", "E12"}, {"4m7", "E96"}, {"4k7", "E12"},    {"1M", "E192"}, {"", "E96"}};
    for (const auto& [value, series] : nearest) {
        SCOPED_TRACE(value);
        window.standard()->series->setCurrentText(QString::fromLatin1(series));
        typeInto(window.standard()->value.edit, QString::fromUtf8(value));
        // The empty text is typed to see that the page takes it, but there is no question to put
        // to the command line, so the row ends here.
        if (!*value)
            continue;
        const CliAnswer cli = runCli(window.standard()->arguments());
        // The code lines of --nearest are the SMD table's.
        EXPECT_EQ((window.standard()->results->linesText() + window.standard()->smd->linesText())
                      .toStdString(),
                  cli.lines);
        if (!cli.refusal.empty()) {
            EXPECT_EQ(window.standard()->value.error->text().toStdString(), cli.refusal);
        }
    }
    // Readable codes and colour names mixed with ones that cannot be read, such as two bands alone
    // or gold as the first digit. For a refused one the table must be empty, as the command's
    // output is, and the messages must agree.
    for (const char* code : {"472", "4R7", "01C", "4751", "brown black black red brown", "red red",
                             "gold violet yellow", "Z9"}) {
        SCOPED_TRACE(code);
        typeInto(window.marking()->code.edit, QString::fromUtf8(code));
        const CliAnswer cli = runCli(window.marking()->arguments());
        EXPECT_EQ(window.marking()->results->linesText().toStdString(), cli.lines);
        if (!cli.refusal.empty()) {
            EXPECT_EQ(window.marking()->code.error->text().toStdString(), cli.refusal);
        }
    }
    // Target, parts, tolerance, stock file (of tests/data).
    const std::tuple<const char*, const char*, const char*, const char*> combine[] = {
        {"1234", "3", "", ""},  {"9k", "2", "", ""},          {"47.3k", "4", "", ""},
        {"1", "1", "", ""},     {"0", "2", "", ""},           {"1234", "2", "1", ""},
        {"1234", "2", "x", ""}, {"5k", "3", "", "stock.txt"}, {"5k", "2", "", "missing.txt"}};
    for (const auto& [target, parts, tolerance, stock] : combine) {
        SCOPED_TRACE(target);
        NetworkPage& page = *window.network();
        page.parts->setCurrentText(QString::fromLatin1(parts));
        // An empty tolerance is typed too, which clears the 1 or the x of an earlier row.
        typeInto(page.tolerance.edit, QString::fromLatin1(tolerance));
        if (*stock) {
            page.source.fromStock->setChecked(true);
            typeInto(page.source.stock,
                     QStringLiteral(ZEL_TEST_DATA "/") + QString::fromLatin1(stock));
        } else {
            page.source.fromSeries->setChecked(true);
        }
        typeInto(page.target.edit, QString::fromLatin1(target));
        settle(page);
        const CliAnswer cli = runCli(page.arguments());
        EXPECT_EQ(page.results->linesText().toStdString(), cli.lines);
        if (!cli.refusal.empty()) {
            // Which field a refusal concerns differs from row to row, so the three labels are
            // strung together. The result equals the command's message only if one label holds it
            // and the other two are empty, which also catches a message shown twice or left over.
            const std::string shown = page.target.error->text().toStdString() +
                                      page.tolerance.error->text().toStdString() +
                                      page.source.error->text().toStdString();
            EXPECT_EQ(shown, cli.refusal);
        }
    }
    window.network()->source.fromSeries->setChecked(true);
    const std::tuple<const char*, const char*, const char*> dividers[] = {
        {"5", "3.3", ""}, {"12", "5", "10k"}, {"3.3", "1.8", ""}, {"5", "7", ""}};
    for (const auto& [vin, vout, load] : dividers) {
        SCOPED_TRACE(vout);
        // Typed in each row, the empty one included, or the 10k of the second row would load the
        // third.
        typeInto(window.divider()->load.edit, QString::fromLatin1(load));
        typeInto(window.divider()->vin.edit, QString::fromLatin1(vin));
        typeInto(window.divider()->vout.edit, QString::fromLatin1(vout));
        settle(*window.divider());
        const CliAnswer cli = runCli(window.divider()->arguments());
        EXPECT_EQ(window.divider()->results->linesText().toStdString(), cli.lines);
        if (!cli.refusal.empty()) {
            // The label is fixed because the row to be refused asks for 7 V from 5 V, which is a
            // matter of the output.
            EXPECT_EQ(window.divider()->vout.error->text().toStdString(), cli.refusal);
        }
    }
    const std::tuple<const char*, const char*, const char*, const char*> leds[] = {
        {"5", "2", "20mA", ""}, {"12", "3.1", "15mA", "3"}, {"3", "2", "20mA", "2"}};
    // Two LEDs of 2 V need 4 V, more than the 3 V supply of the last row, so a refusal is looked
    // for under Supply. An empty count is typed as well, to clear the one before. This page
    // answers at once, so there is no wait.
    for (const auto& [supply, forward, current, count] : leds) {
        SCOPED_TRACE(supply);
        typeInto(window.led()->supply.edit, QString::fromLatin1(supply));
        typeInto(window.led()->forward.edit, QString::fromLatin1(forward));
        typeInto(window.led()->count.edit, QString::fromLatin1(count));
        typeInto(window.led()->current.edit, QString::fromLatin1(current));
        const CliAnswer cli = runCli(window.led()->arguments());
        EXPECT_EQ(window.led()->results->linesText().toStdString(), cli.lines);
        if (!cli.refusal.empty()) {
            EXPECT_EQ(window.led()->supply.error->text().toStdString(), cli.refusal);
        }
    }
}

// A refusal reads as an error on any palette: red, and at least 4.5:1 against the background.
TEST(ToolsRefusals, RedThatReadsOnLightAndDarkPalettes) {
    // Sets just the two colours that a refusal is read beside; the other roles keep Qt's defaults.
    const auto palette = [](QColor window, QColor text) {
        QPalette p;
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        return p;
    };
    const QPalette palettes[] = {
        palette(Qt::white, Qt::black),
        palette(QColor(0xef, 0xef, 0xef), QColor(0x20, 0x20, 0x20)), // Fusion's light
        palette(QColor(0x35, 0x35, 0x35), QColor(0xde, 0xde, 0xde)), // a dark desktop
        palette(Qt::black, Qt::white),
        palette(QColor(0x1e, 0x1e, 0x5a), QColor(0xff, 0xff, 0xcc)), // dark blue
        palette(QColor(0xff, 0xf8, 0xdc), QColor(0x40, 0x30, 0x00)), // cream
    };
    for (const QPalette& p : palettes) {
        const QColor red = refusalColour(p);
        SCOPED_TRACE(p.color(QPalette::Window).name().toStdString() + " " +
                     red.name().toStdString());
        EXPECT_GE(contrastRatio(red, p.color(QPalette::Window)), 4.5);
        const int hue = red.hslHue();
        // Hue is a circle of 360 degrees with red at 0, so red lies at both ends of the range. Qt
        // gives -1 for a grey, which the first condition rules out.
        EXPECT_TRUE(hue >= 0 && (hue <= 10 || hue >= 350));
        // A washed-out red could pass the hue check and still look grey or pink, so half of the
        // full saturation is asked for.
        EXPECT_GE(red.hslSaturationF(), 0.5);
    }
    // The ratio itself: black on white is 21, a colour on itself 1, as the guidelines give.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    // This grey on white falls just short of 4.5, so a formula that is slightly off would show
    // here, while black on white could still come out right.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::red, Qt::red), 1.0, 1e-9);
}

// The label follows the palette the window is given, and a style sheet that colours all text.
TEST(ToolsRefusals, TheLabelTakesItsColourFromThePaletteAndBeatsAStyleSheet) {
    ToolsWindow window;
    const QPalette light = window.palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xde, 0xde, 0xde));
    // Types the bad value again at each call, so that the label is refused afresh under the
    // palette or style sheet now in force, and returns the colour it would paint with.
    const auto shown = [&window] {
        typeInto(window.standard()->value.edit, QStringLiteral("4k7x"));
        QLabel* error = window.standard()->value.error;
        // Qt applies a style sheet to a widget when it is polished, which normally waits until the
        // widget is shown. This window is not shown, so the polish is forced before the palette is
        // read.
        error->ensurePolished();
        return error->palette().color(QPalette::WindowText).toRgb();
    };
    window.setPalette(dark);
    EXPECT_EQ(shown(), refusalColour(dark));
    EXPECT_GE(contrastRatio(shown(), dark.color(QPalette::Window)), 4.5);
    // Going back shows that the colour is worked out again at each change and not fixed by the
    // first palette.
    window.setPalette(light);
    EXPECT_EQ(shown(), refusalColour(light));
    // A dark style sheet that paints every text #e0e0e0 (scripts/dark.qss).
    window.setStyleSheet(QStringLiteral("QWidget { color: #e0e0e0; background-color: #2b2b2e; }"));
    // The sheet's rule covers every QWidget and so the error label too. The label must keep a
    // colour of its own, one that reads against the sheet's background and not against that of the
    // palette. The exact shade is left open.
    const QColor onSheet = shown();
    EXPECT_NE(onSheet, QColor(0xe0, 0xe0, 0xe0));
    EXPECT_GE(contrastRatio(onSheet, QColor(0x2b, 0x2b, 0x2e)), 4.5);
    window.setStyleSheet({});
}

} // namespace
} // namespace zel::tools
