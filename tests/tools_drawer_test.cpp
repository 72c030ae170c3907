// SPDX-License-Identifier: MIT
// The drawer's pages of the tools window: Parts list shows the lines of --bom for the same
// files, Labels previews the sheet, saves it as a PDF and prints it with Qt, every value in it.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "process.h"
#include "zel/tools/window.h"

namespace zel::tools {
namespace {

using test::typeInto;

// Ends in a slash, so a file name can be appended as it is. Used bare it names a directory, which
// serves below as a drawer that cannot be read.
const QString kExamples = QStringLiteral(ZEL_SOURCE_DIR "/examples/");

// Returns standard output and drops the exit status and standard error, so a refused command shows
// up in a comparison as lines that differ, not as a message.
std::string cliLines(const QStringList& args) {
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    return test::runProcess(ZELCALC_CLI, argv).out;
}

// The final "-" makes pdftotext write to standard output, where runProcess picks it up; "-raw"
// keeps the text in the order of the page's content stream.
std::string pdfText(const QString& path) {
    return test::runProcess("/usr/bin/pdftotext", {"-raw", path.toStdString(), "-"}).out;
}

TEST(ToolsDrawer, PartsListShowsTheLinesOfTheCommandLine) {
    ToolsWindow window;
    PartsListPage& page = *window.partsList();
    typeInto(page.list, kExamples + QStringLiteral("board.csv"));
    typeInto(page.drawer, kExamples + QStringLiteral("counted.txt"));
    // Typing starts a search that ends later. The wait stops as soon as the page is idle, and the
    // extra round of events lets whatever is still queued reach the widgets before they are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searching(); }, 60000));
    QCoreApplication::processEvents();
    const std::string lines = cliLines(page.arguments());
    // Pins one known line first: without it the comparison below would also pass if both sides
    // were empty.
    EXPECT_NE(lines.find("Summary\t6 values"), std::string::npos) << lines;
    EXPECT_EQ(page.results->linesText().toStdString(), lines);
    EXPECT_FALSE(page.note->isHidden());
    EXPECT_TRUE(page.note->text().contains(QStringLiteral("2 rows are no resistor")));
    page.parts->setCurrentText(QStringLiteral("3"));
    typeInto(page.within.edit, QStringLiteral("5"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searching(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.results->linesText().toStdString(), cliLines(page.arguments()));
    // A word where a percentage belongs is refused under its own field, and the table is emptied
    // so that no earlier answer stands beside the refusal.
    typeInto(page.within.edit, QStringLiteral("five"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searching(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.within.error->isHidden());
    EXPECT_EQ(page.results->rowCount(), 0);
    // A drawer that cannot be read: one line, nothing shown.
    typeInto(page.within.edit, QString());
    // Within was emptied just before, so the drawer is the one input left to complain about. The
    // path is the examples directory itself, hence "not a regular file".
    typeInto(page.drawer, kExamples);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searching(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.fault->isHidden());
    EXPECT_TRUE(page.fault->text().contains(QStringLiteral("not a regular file")));
}

TEST(ToolsDrawer, LabelsPreviewSaveAndPrintEveryValue) {
    ToolsWindow window;
    LabelsPage& page = *window.labels();
    page.source.fromStock->setChecked(true);
    typeInto(page.source.stock, kExamples + QStringLiteral("counted.txt"));
    ASSERT_TRUE(page.labels().ok());
    EXPECT_EQ(page.labels().labels.size(), 12u);
    EXPECT_EQ(page.summary->text(), QStringLiteral("12 labels on 1 sheet of L7157"));
    EXPECT_TRUE(page.print->isEnabled());

    // The preview paints labels: ink on the white page.
    page.preview->resize(300, 420);
    // grab() renders the widget into a pixmap without the window being shown, so the painting runs
    // even though nothing is on screen.
    const QImage shot = page.preview->grab().toImage();
    int dark = 0;
    // Each comparison adds 1 for a pixel whose grey level is under 80 of 255. More than 100 of
    // them means that something was drawn, whatever the fonts of the machine are.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 80;
    EXPECT_GT(dark, 100);

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("labels.pdf"));
    EXPECT_EQ(page.savePdf(saved), "");
    // Set this variable to a path to keep the sheet for a look by eye, as the temporary directory
    // goes with the test. QFile::copy does not overwrite, so an existing file of that name stays
    // as it was.
    if (const char* keep = std::getenv("ZEL_KEEP_LABELS"))
        QFile::copy(saved, QString::fromLocal8Bit(keep));
    // The printing path, sent to a PDF instead of a device, so the test needs no printer and its
    // output can be held to the same checks as the saved file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    printer.setFullPage(true);
    EXPECT_EQ(paintSheets(printer, page.labels()), "");
    for (const QString& pdf : {saved, printed}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_EQ(test::runProcess("/usr/bin/qpdf", {"--check", pdf.toStdString()}).status, 0);
        const std::string text = pdfText(pdf);
        for (const answers::Label& label : page.labels().labels)
            EXPECT_NE(text.find(label.value), std::string::npos) << label.value << " in\n" << text;
        EXPECT_NE(text.find("25 in stock"), std::string::npos);
    }
    const auto info = test::runProcess("/usr/bin/pdfinfo", {saved.toStdString()});
    EXPECT_NE(info.out.find(" pts (A4)"), std::string::npos) << info.out;

    // Another sheet, a grid, and a size it cannot take.
    page.sheet->setCurrentIndex(page.sheet->findData(QStringLiteral("grid")));
    typeInto(page.size, QStringLiteral("3x3"));
    EXPECT_FALSE(page.sheetError->isHidden());
    EXPECT_FALSE(page.print->isEnabled());
    // A size that fits has to take back the refusal of 3x3 without the sheet being chosen again.
    typeInto(page.size, QStringLiteral("50x20"));
    EXPECT_TRUE(page.sheetError->isHidden());
    EXPECT_EQ(page.labels().sheet.perSheet(), 3 * 13);
    EXPECT_EQ(page.arguments().join(QLatin1Char(' ')),
              QStringLiteral("--labels --stock ") + kExamples +
                  QStringLiteral("counted.txt --sheet grid --label-size 50x20"));
}

} // namespace
} // namespace zel::tools
