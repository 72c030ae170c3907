// SPDX-License-Identifier: MIT
#include "zel/tools/standard_page.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"
#include "zel/tools/parts_source.h"

namespace zel::tools {

// Finds the standard value nearest to a typed resistance, in the chosen series and in every series
// side by side. The constructor computes one decade per series, builds the inputs and tables, and
// connects both inputs to answer(), which redoes the whole page at each change. A refused or empty
// input leaves the tables and the drawing blank. The same two inputs feed arguments(), which
// builds the command line, and save() and restore(), which carry them between runs.
StandardPage::StandardPage(QWidget* parent)
    : QWidget(parent), series(new QComboBox(this)),
      results(new ResultTable(tr("Standard values"), this)),
      smd(new ResultTable(tr("SMD codes"), this)),
      everySeries(new ResultTable(tr("Every series"), this)), drawing(new ResistorDrawing(this)) {
    setAccessibleName(tr("Standard value"));
    // answer() picks from decades_ by the position in the series list, so both must keep the same
    // order.
    for (const res::Series& s : res::eSeries())
        decades_.emplace_back(answers::decadeOf(s));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    value = addField(grid, 0, tr("&Value"), this);
    value.edit->setPlaceholderText(tr("4k7, 4.7k, 4700 Ω"));
    fillSeries(series);
    addList(grid, 2, tr("S&eries"), series, this);
    grid->setColumnStretch(2, 1);
    layout->addWidget(results);
    auto* beside = new QHBoxLayout;
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(drawing);
    chosen->addWidget(smd);
    chosen->addStretch();
    beside->addLayout(chosen, 3);
    beside->addWidget(everySeries, 2, Qt::AlignTop);
    layout->addLayout(beside);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addStretch();
    results->setHeadings({tr("Value"), tr("Resistance"), tr("Deviation")});
    smd->setHeadings({tr("Code"), tr("Marking")});
    everySeries->setHeadings({tr("Series"), tr("Nearest"), tr("Deviation")});
    // The command is built from the inputs each time this is called, so it follows later edits.
    const auto command = [this] { return cliCommand(arguments()); };
    results->setCommand(command);
    smd->setCommand(command);
    orderTabs({value.edit, series, copy, results, smd, everySeries});
    connect(value.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(series, &QComboBox::currentIndexChanged, this, [this] { answer(); });
    answer();
}

QStringList StandardPage::arguments() const {
    return optionWords(QStringLiteral("--nearest"), value.edit->text())
           << QStringLiteral("--series") << series->currentText() << QStringLiteral("--readable");
}

void StandardPage::answer() {
    // An answer goes over the last one, so that only the cells that change are painted again.
    const auto clear = [this] {
        results->clearLines();
        smd->clearLines();
        everySeries->clearLines();
        drawing->setBands({});
    };
    // Cleared before the empty check, so that a refusal goes away when the field is emptied.
    value.clearError();
    const std::string text = value.text();
    if (text.empty())
        return clear();
    // With nothing selected currentIndex() is -1, which would become a huge std::size_t; max turns
    // it into 0, the first series.
    const auto index = static_cast<std::size_t>(std::max(0, series->currentIndex()));
    const answers::NearestAnswer answer = answers::nearestAnswer(text, decades_.at(index));
    if (!answer.ok()) {
        value.showError(answer.refusal.message);
        return clear();
    }
    results->showRows(nearestRows(answer));
    std::vector<std::string> bands;
    // The drawing is given strings of its own, not views into the answer, which ends with this
    // call.
    for (const std::string_view band : answer.found.bands)
        bands.emplace_back(band);
    drawing->setBands(std::move(bands));
    smd->showRows(codeRows(answer.codes));
    std::vector<answers::NearestAnswer> each;
    // Here the chosen series is only one among the others, so the list does not affect this table.
    for (const StandardSeries& decade : decades_)
        each.push_back(answers::nearestAnswer(text, decade));
    everySeries->showRows(everySeriesRows(each));
}

void StandardPage::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("value"), value.edit->text());
    // The series is kept by its text rather than its position, so a changed order of the list
    // still restores the right one.
    settings.setValue(QStringLiteral("series"), series->currentText());
}

void StandardPage::restore(const QSettings& settings) {
    // findText() gives -1 for a missing or unknown name, and the current series then stays.
    const int index = series->findText(settings.value(QStringLiteral("series")).toString());
    if (index >= 0)
        series->setCurrentIndex(index);
    // Setting the text emits textChanged if it differs, so answer() runs with the restored series
    // already in place.
    value.edit->setText(settings.value(QStringLiteral("value")).toString());
}

} // namespace zel::tools
