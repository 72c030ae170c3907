// SPDX-License-Identifier: MIT
// Labels: a sheet of labels for the drawer, as --labels makes them, from a stock file or a
// series within a range; a preview of the first sheet, Print (the desktop's print dialog) and
// Save as PDF. The labels are painted with Qt's PDF writer and printing from the same layout
// the command line draws with cairo.
#pragma once

#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

#include "zel/answers/labels.h"
#include "zel/tools/parts_source.h"

namespace zel::tools {

// Paints sheet `sheet` (from 0) of `answer` at `dotsPerMm`, the page's top left at the
// painter's origin; with `outlines`, each label's edge in grey, as a preview shows it.
void paintSheet(QPainter& painter, const answers::LabelsAnswer& answer, std::size_t sheet,
                double dotsPerMm, bool outlines);

// Every sheet of `answer` into `device`, a page each; an error's words, empty when done.
std::string paintSheets(QPagedPaintDevice& device, const answers::LabelsAnswer& answer);

class LabelPreview : public QWidget {
public:
    explicit LabelPreview(QWidget* parent);
    void show(const answers::LabelsAnswer* answer); // none: empty
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const answers::LabelsAnswer* answer_ = nullptr;
};

class LabelsPage : public QWidget {
public:
    explicit LabelsPage(QWidget* parent);
    QStringList arguments() const; // of zelcalc-cli, but for --output
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);
    // The labels into a PDF at `path`; an error's words, empty when written.
    std::string savePdf(const QString& path) const;
    const answers::LabelsAnswer& labels() const { return answer_; }

    PartsSource source;
    QComboBox* sheet;
    QLineEdit* size;
    QLabel* sheetError;
    LabelPreview* preview;
    QLabel* summary; // "12 labels on 1 sheet of L7157"
    QPushButton* print;
    QPushButton* savePdfButton;

private:
    void answer();
    void printLabels();
    void saveAs();
    answers::LabelsAnswer answer_;
};

} // namespace zel::tools
