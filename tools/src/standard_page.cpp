// SPDX-License-Identifier: MIT
#include "zel/tools/standard_page.h"

#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"
#include "zel/tools/command.h"
#include "zel/tools/parts_source.h"

namespace zel::tools {

StandardPage::StandardPage(QWidget* parent)
    : QWidget(parent), series(new QComboBox(this)),
      results(new ResultTable(tr("Standard values"), this)),
      smd(new ResultTable(tr("SMD codes"), this)), drawing(new ResistorDrawing(this)) {
    setAccessibleName(tr("Standard value"));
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
    layout->addWidget(drawing);
    layout->addWidget(smd);
    layout->addStretch();
    const auto command = [this] { return cliCommand(arguments()); };
    results->setCommand(command);
    smd->setCommand(command);
    orderTabs({value.edit, series, results, smd});
    connect(value.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(series, &QComboBox::currentIndexChanged, this, [this] { answer(); });
    answer();
}

QStringList StandardPage::arguments() const {
    return optionWords(QStringLiteral("--nearest"), value.edit->text())
           << QStringLiteral("--series") << series->currentText();
}

void StandardPage::answer() {
    results->clearLines();
    smd->clearLines();
    drawing->setBands({});
    value.clearError();
    const std::string text = value.text();
    if (text.empty())
        return;
    const auto index = static_cast<std::size_t>(std::max(0, series->currentIndex()));
    const answers::Answer answer = answers::nearestAnswer(text, decades_.at(index));
    if (!answer.ok()) {
        value.showError(answers::safeRefusal(text, answer.refusal));
        return;
    }
    results->showLines(answer.lines);
    // The drawing shows the bands of the answer's Bands line, the nearest value's codes below.
    std::vector<std::string> bands;
    for (int r = 0; r < results->rowCount(); ++r)
        if (results->item(r, 0)->text() == QStringLiteral("Bands"))
            for (const QString& band : results->item(r, 1)->text().split(QLatin1Char(' ')))
                bands.push_back(band.toStdString());
    drawing->setBands(std::move(bands));
    const auto nearest = parsePlainDecimal(results->item(0, 1)->text().toStdString());
    if (!nearest)
        return;
    const SmdCodes codes = smdCodes(*nearest, answers::e96Values());
    std::string lines;
    for (const auto& [label, code] :
         {std::pair{"3-digit", &codes.threeDigit}, std::pair{"4-digit", &codes.fourDigit},
          std::pair{"EIA-96", &codes.eia96}})
        if (!code->empty())
            lines += std::string(label) + "\t" + *code + "\n";
    smd->showLines(lines);
}

void StandardPage::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("value"), value.edit->text());
    settings.setValue(QStringLiteral("series"), series->currentText());
}

void StandardPage::restore(const QSettings& settings) {
    const int index = series->findText(settings.value(QStringLiteral("series")).toString());
    if (index >= 0)
        series->setCurrentIndex(index);
    value.edit->setText(settings.value(QStringLiteral("value")).toString());
}

} // namespace zel::tools
