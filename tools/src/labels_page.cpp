// SPDX-License-Identifier: MIT
#include "zel/tools/labels_page.h"

#include <algorithm>
#include <cmath>

#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "zel/tools/command.h"
#include "zel/tools/field.h"

namespace zel::tools {
namespace {

// Lays resistor labels out on sheets and paints them for the screen, a printer or a PDF file. The
// three share paintSheet, which takes positions in millimetres and a factor k that turns them into
// device units. LabelsPage::answer rebuilds the result when an input changes: it first drops the
// old one, then works out the sheet and the labels, and enables the buttons once both have
// succeeded. The preview borrows a pointer to the page's answer_, and printing and saving read
// that same member.
QColor colour(answers::Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The box is relative to the label's corner, so the corner (x0, y0) is added before scaling: b.x =
// 2 on a label at 10 with k = 4 lands at 48. A caller that needs just the size passes zeros.
QRectF rectOf(const answers::Box& b, double x0, double y0, double k) {
    return {(x0 + b.x) * k, (y0 + b.y) * k, b.width * k, b.height * k};
}

// The pixel size at which `text` fits `box` (device pixels), at most `most`.
int fittingSize(const QString& text, const QRectF& box, bool bold, int most) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(bold);
    // Measures once at 100 pixels and scales in proportion. A text 250 wide and 120 high in a box
    // of 500 by 60 gives min(0.5, 2), so 50 pixels.
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.boundingRect(text);
    // Takes the larger of the advance and the ink, as slanted or overhanging glyphs can reach past
    // their advance on either side.
    const double width =
        std::max(metrics.horizontalAdvance(text), ink.right()) - std::min(0.0, ink.left());
    // Counts at least the font's full ascent and descent, so the size does not depend on whether a
    // text happens to have tall or hanging letters.
    const double height =
        std::max(metrics.ascent(), -ink.top()) + std::max(metrics.descent(), ink.bottom());
    const double fit = 100 * std::min(box.height() / height, box.width() / width);
    // Rounds down so that the text does not outgrow the box, and stops at 1 because a font's pixel
    // size must be above zero.
    return std::max(1, std::min(most, static_cast<int>(std::floor(fit))));
}

void drawText(QPainter& painter, const QString& text, const QRectF& box, bool bold, int pixels,
              bool centre) {
    if (text.isEmpty())
        return;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(bold);
    font.setPixelSize(pixels);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.boundingRect(text);
    // The same extents as in fittingSize(), now at the real size; the two must agree for a fitted
    // text to stay inside its box.
    const double left = std::min(0.0, ink.left());
    const double width = std::max(metrics.horizontalAdvance(text), ink.right()) - left;
    const double top = std::max(metrics.ascent(), -ink.top());
    const double height = top + std::max(metrics.descent(), ink.bottom());
    const double x = centre ? box.x() + (box.width() - width) / 2 : box.x();
    // drawText() takes the baseline, hence the added top. Subtracting left, which is zero or
    // negative, moves ink that starts before the origin back into the box.
    painter.drawText(QPointF(x - left, box.y() + (box.height() - height) / 2 + top), text);
}

} // namespace

void paintSheet(QPainter& painter, const answers::LabelsAnswer& answer, std::size_t sheet, double k,
                bool outlines) {
    const answers::LabelSheet& s = answer.sheet;
    const std::size_t per = static_cast<std::size_t>(s.perSheet());
    // Sheets count from zero. With 70 labels at 33 to a sheet, sheet 2 covers labels 66 to 69.
    // With no labels the range is empty and nothing is drawn.
    const std::size_t first = sheet * per;
    const std::size_t last = std::min(answer.labels.size(), first + per);
    // One size for the small texts of the sheet: the largest that fits every label.
    int codes = 1 << 20, notes = 1 << 20;
    // Each fit is capped by the smallest size so far, so the values can only go down, and the high
    // starting value lets the first text set its own size. Empty texts are passed over and have no
    // say.
    for (std::size_t i = first; i < last; ++i) {
        const answers::Label& label = answer.labels[i];
        const answers::LabelLayout l =
            answers::labelLayout(s.labelWidth, s.labelHeight, label.bands.size());
        if (!label.codes.empty())
            codes = fittingSize(QString::fromStdString(label.codes), rectOf(l.codes, 0, 0, k),
                                false, codes);
        if (!label.note.empty())
            notes = fittingSize(QString::fromStdString(label.note), rectOf(l.note, 0, 0, k), false,
                                notes);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = first; i < last; ++i) {
        const answers::Label& label = answer.labels[i];
        const std::size_t at = i - first;
        // Fills row by row: with 3 columns the eighth label, at = 7, goes to column 1 of row 2.
        // The pitch is the distance from one label's edge to the next, so it includes any gap.
        const int column = static_cast<int>(at % static_cast<std::size_t>(s.columns));
        const int row = static_cast<int>(at / static_cast<std::size_t>(s.columns));
        const double x0 = s.left + column * s.pitchX, y0 = s.top + row * s.pitchY;
        const QRectF edge(x0 * k, y0 * k, s.labelWidth * k, s.labelHeight * k);
        if (outlines) {
            // A pen of width 0 stays one pixel wide at any scale.
            painter.setPen(QPen(QColor(190, 190, 190), 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(edge);
        }
        // Saved for each label, so that this label's clip does not cut the outline of the next
        // one.
        painter.save();
        painter.setClipRect(edge); // the layout keeps inside; the clip makes it certain
        const answers::LabelLayout l =
            answers::labelLayout(s.labelWidth, s.labelHeight, label.bands.size());
        painter.setPen(Qt::black);
        const QString value = QString::fromStdString(label.value);
        const QRectF valueBox = rectOf(l.value, x0, y0, k);
        // The value gets the largest size its own box allows, so it may differ from label to
        // label, unlike the codes and notes with their shared sizes.
        drawText(painter, value, valueBox, true, fittingSize(value, valueBox, true, 1 << 20), true);
        painter.setPen(QColor(38, 38, 38));
        drawText(painter, QString::fromStdString(label.codes), rectOf(l.codes, x0, y0, k), false,
                 codes, false);
        drawText(painter, QString::fromStdString(label.note), rectOf(l.note, x0, y0, k), false,
                 notes, false);
        if (!label.bands.empty()) {
            const double line = l.drawing.height * 0.06 * k;
            painter.setPen(QPen(QColor(115, 115, 115), line));
            // Shortened by half the line's width at both ends, because a pen's default square cap
            // sticks out by that much. The lead goes first, and the body then covers its middle.
            painter.drawLine(
                QPointF((x0 + l.drawing.x) * k + line / 2, (y0 + l.leadY) * k),
                QPointF((x0 + l.drawing.x + l.drawing.width) * k - line / 2, (y0 + l.leadY) * k));
            painter.setPen(Qt::NoPen);
            // Five bands or more get a blue body, fewer a beige one.
            painter.setBrush(label.bands.size() >= 5 ? QColor(143, 180, 217)
                                                     : QColor(222, 200, 150));
            painter.drawRect(rectOf(l.body, x0, y0, k));
            // The layout was requested for this same number of bands, so one index serves both
            // lists.
            for (std::size_t b = 0; b < label.bands.size(); ++b) {
                painter.setBrush(colour(answers::bandColour(label.bands[b])));
                painter.drawRect(rectOf(l.bands[b], x0, y0, k));
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(77, 77, 77), line / 3));
            // Half the outline's width, so that its outer edge falls on the body's edge. It is
            // drawn last, over the ends of the bands.
            const double in = line / 6;
            painter.drawRect(rectOf(l.body, x0, y0, k).adjusted(in, in, -in, -in));
        }
        painter.restore();
    }
    painter.restore();
}

// Returns an empty string on success and otherwise the words to show. The page layout is set
// before painting begins, so that the first page already has the sheet's size.
std::string paintSheets(QPagedPaintDevice& device, const answers::LabelsAnswer& answer) {
    const answers::LabelSheet& s = answer.sheet;
    device.setPageLayout(
        QPageLayout(QPageSize(QSizeF(s.pageWidth, s.pageHeight), QPageSize::Millimeter,
                              QString::fromStdString(s.name), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        return "the labels cannot be painted there";
    // The page's origin is the paper's corner: a printer's margins are not ours to add.
    const double k = device.logicalDpiX() / 25.4;
    // Runs at least once, so an answer without labels still gives one blank page.
    for (std::size_t sheet = 0; sheet < std::max<std::size_t>(answer.sheets, 1); ++sheet) {
        // begin() has already opened the first page, so a new one is needed just from the second
        // sheet on.
        if (sheet > 0 && !device.newPage()) {
            painter.end();
            return "a new page could not be started";
        }
        // At 600 dots per inch k is about 23.6, so a label 64 mm wide takes about 1512 device
        // units. Outlines are left off here: they belong to the preview.
        paintSheet(painter, answer, sheet, k, false);
    }
    // Closing the painter can fail even after the drawing calls went through, so its result
    // decides the outcome.
    return painter.end() ? std::string() : "the labels could not be finished";
}

LabelPreview::LabelPreview(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Preview of the first sheet"));
    setMinimumSize(200, 260);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Keeps the pointer and not a copy: the answer must outlive its use here, and the caller must call
// again when it changes. Null empties the preview.
void LabelPreview::show(const answers::LabelsAnswer* answer) {
    answer_ = answer;
    update();
}

QSize LabelPreview::sizeHint() const {
    return {320, 420};
}

void LabelPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!answer_ || answer_->labels.empty())
        return;
    const answers::LabelSheet& s = answer_->sheet;
    // Pixels per millimetre, with 4 pixels spare on every side. For an A4 page in 320 by 420 it is
    // min(312 / 210, 412 / 297), about 1.39, and the height decides.
    const double k = std::min((width() - 8) / s.pageWidth, (height() - 8) / s.pageHeight);
    painter.translate((width() - s.pageWidth * k) / 2, (height() - s.pageHeight * k) / 2);
    painter.fillRect(QRectF(0, 0, s.pageWidth * k, s.pageHeight * k), Qt::white);
    paintSheet(painter, *answer_, 0, k, true);
}

LabelsPage::LabelsPage(QWidget* parent)
    : QWidget(parent), source(answers::kCombineRange, this, [this] { answer(); }),
      sheet(new QComboBox(this)), size(new QLineEdit(this)), sheetError(nullptr),
      preview(new LabelPreview(this)), summary(new QLabel(this)),
      print(new QPushButton(tr("&Print…"), this)),
      savePdfButton(new QPushButton(tr("Save as P&DF…"), this)) {
    setAccessibleName(tr("Labels"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source.layout);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The data beside each text is the sheet's key for labelSheet(), the command line and the
    // settings, so the visible words can be translated freely.
    sheet->addItem(tr("Avery L7157 (A4, 3 × 11, 64 × 24.3 mm)"), QStringLiteral("L7157"));
    sheet->addItem(tr("Avery 5160 (Letter, 3 × 10, 2.625 × 1 in)"), QStringLiteral("5160"));
    sheet->addItem(tr("A grid on A4"), QStringLiteral("grid"));
    addList(grid, 0, tr("S&heet"), sheet, this);
    auto* sizeLabel = new QLabel(tr("Label si&ze"), this);
    sizeLabel->setBuddy(size);
    size->setAccessibleName(tr("Label size"));
    size->setPlaceholderText(tr("50x20 (mm)"));
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(size, 1, 1);
    sheetError = addErrorLabel(grid, 2, 0, tr("Sheet"), this);
    summary->setAccessibleName(tr("Labels made"));
    layout->addWidget(summary);
    layout->addWidget(preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(savePdfButton);
    layout->addLayout(buttons);
    orderTabs({source.fromSeries, source.series, source.range, source.fromStock, source.stock,
               source.browse, sheet, size, print, savePdfButton});
    // Connected after the list is filled and sheetError exists: adding the first item already
    // changes the current index, and answer() would then use a null label.
    connect(sheet, &QComboBox::currentIndexChanged, this, [this] { answer(); });
    connect(size, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(print, &QPushButton::clicked, this, [this] { printLabels(); });
    connect(savePdfButton, &QPushButton::clicked, this, [this] { saveAs(); });
    // Puts the buttons, the size field and the preview into a state that matches the initial
    // inputs.
    answer();
}

// Builds the command line for the same labels. L7157 goes without a --sheet option, and the size
// is passed for the grid alone, just as answer() uses it.
QStringList LabelsPage::arguments() const {
    QStringList arguments{QStringLiteral("--labels")};
    arguments << source.arguments();
    const QString name = sheet->currentData().toString();
    if (name != QStringLiteral("L7157"))
        arguments << QStringLiteral("--sheet") << name;
    if (name == QStringLiteral("grid"))
        arguments << optionWords(QStringLiteral("--label-size"), size->text());
    return arguments;
}

void LabelsPage::answer() {
    const bool grid = sheet->currentData().toString() == QStringLiteral("grid");
    size->setEnabled(grid);
    source.clearError();
    sheetError->hide();
    // Everything old is dropped before the first early return, so no path leaves a stale preview
    // or an enabled button. The preview still points at answer_ for a moment, but painting waits
    // for the event loop.
    answer_ = {};
    preview->show(nullptr);
    summary->clear();
    print->setEnabled(false);
    savePdfButton->setEnabled(false);
    // The optional view passed below points into this string, so it has to live through the call.
    const std::string sizeText = size->text().toStdString();
    const answers::SheetOrRefusal chosen =
        answers::labelSheet(sheet->currentData().toString().toStdString(),
                            grid ? std::optional<std::string_view>(sizeText) : std::nullopt);
    if (chosen.refusal) {
        // A grid whose size is still empty is unfinished input, not a mistake: the page stays
        // blank without a message.
        if (!grid || !size->text().isEmpty()) {
            sheetError->setText(QString::fromStdString(chosen.refusal.message));
            sheetError->show();
        }
        return;
    }
    if (source.fromStock->isChecked() && source.stock->text().isEmpty())
        return; // no file yet
    const PartsSource::Texts texts = source.texts();
    answer_ = answers::labelsAnswer(texts.choice(), chosen.sheet);
    if (!answer_.ok()) {
        source.showError(answer_.refusal);
        return;
    }
    // As the command line says it.
    const std::size_t labels = answer_.labels.size(), sheets = answer_.sheets;
    // The sheet's name goes in last, because arg() fills the lowest marker left, and a percent
    // sign with a digit in an earlier text would be taken for one.
    summary->setText(QStringLiteral("%1 %2 on %3 %4 of %5")
                         .arg(labels)
                         .arg(labels == 1 ? tr("label") : tr("labels"))
                         .arg(sheets)
                         .arg(sheets == 1 ? tr("sheet") : tr("sheets"))
                         .arg(QString::fromStdString(answer_.sheet.name)));
    preview->show(&answer_);
    // The one place that enables the buttons, so printLabels() and saveAs() start from an answer
    // that succeeded.
    print->setEnabled(true);
    savePdfButton->setEnabled(true);
}

// Needs a successful answer_ and returns the error text, empty when the file was written. The
// resolution is set first because paintSheets() derives its scale from it.
std::string LabelsPage::savePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("Resistor labels, ") +
                    QString::fromStdString(answer_.sheet.title));
    writer.setCreator(QStringLiteral("Zel Resistor Tools"));
    return paintSheets(writer, answer_);
}

void LabelsPage::printLabels() {
    QPrinter printer(QPrinter::HighResolution);
    // Moves the origin to the paper's corner, which the positions in paintSheet() are measured
    // from; otherwise the labels would shift by the printer's margin.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print labels"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const std::string error = paintSheets(printer, answer_); !error.empty()) {
        // The error takes the place of the label count until answer() runs again.
        summary->setText(QString::fromStdString(error));
    }
}

void LabelsPage::saveAs() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save labels as PDF"), QStringLiteral("labels.pdf"), tr("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled, so nothing is written or reported.
    if (path.isEmpty())
        return;
    if (const std::string error = savePdf(path); !error.empty())
        summary->setText(QString::fromStdString(error));
}

// Stores the sheet's key and not its index, so saved settings survive a change in the order of the
// list.
void LabelsPage::save(QSettings& settings) const {
    source.save(settings);
    settings.setValue(QStringLiteral("sheet"), sheet->currentData().toString());
    settings.setValue(QStringLiteral("size"), size->text());
}

void LabelsPage::restore(const QSettings& settings) {
    const int index = sheet->findData(settings.value(QStringLiteral("sheet")).toString());
    // findData() gives -1 for a missing or unknown key, and the current sheet then stays.
    if (index >= 0)
        sheet->setCurrentIndex(index);
    // Restored for fixed sheets too, so the size is there again when the grid is chosen. Changes
    // to either field run answer() through their signals.
    size->setText(settings.value(QStringLiteral("size")).toString());
    source.restore(settings);
}

} // namespace zel::tools
