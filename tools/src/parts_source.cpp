// SPDX-License-Identifier: MIT
#include "zel/tools/parts_source.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>

#include "zel/resources/series.h"
#include "zel/tools/command.h"
#include "zel/tools/field.h"
#include "zel/tools/stock_file.h"

namespace zel::tools {

// Lets the user take parts either from a named series with an optional range or from a stock file,
// and hands that choice to a search or to a command line. PartsSource::texts() copies the widgets
// into plain data, and Texts::choice() turns that copy into the search's input without touching a
// widget, so it can run on another thread. The stock read from the file is cached in stock_ until
// the file name or the radio choice changes. User edits end in changed_, the owner's callback,
// which may ask for texts() again.
void fillSeries(QComboBox* list) {
    for (const res::Series& s : res::eSeries())
        list->addItem(QString::fromUtf8(s.name.data(), static_cast<qsizetype>(s.name.size())));
    list->setCurrentText(QStringLiteral("E96"));
}

// The signals are connected last, after the first values are set, so changed_ is not called during
// construction, when the owner may not have made its own widgets yet.
PartsSource::PartsSource(std::string_view defaultRange, QWidget* parent,
                         std::function<void()> changed)
    : layout(new QGridLayout), fromSeries(new QRadioButton(QObject::tr("From a &series"), parent)),
      series(new QComboBox(parent)), range(new QLineEdit(parent)),
      fromStock(new QRadioButton(QObject::tr("From a stoc&k file"), parent)),
      stock(new QLineEdit(parent)), browse(new QPushButton(QObject::tr("&Browse…"), parent)),
      error(nullptr), parent_(parent), changed_(std::move(changed)) {
    auto* group = new QButtonGroup(parent);
    group->addButton(fromSeries);
    group->addButton(fromStock);
    fromSeries->setChecked(true);
    fillSeries(series);
    series->setObjectName(QStringLiteral("Series"));
    series->setAccessibleName(QObject::tr("Series"));
    range->setObjectName(QStringLiteral("Range"));
    range->setAccessibleName(QObject::tr("Range"));
    // The default range is shown only as a placeholder: an empty field is passed on as no range at
    // all, not as this text.
    range->setPlaceholderText(
        QString::fromUtf8(defaultRange.data(), static_cast<qsizetype>(defaultRange.size())));
    stock->setObjectName(QStringLiteral("Stock file"));
    stock->setAccessibleName(QObject::tr("Stock file"));
    stock->setPlaceholderText(QObject::tr("one resistance a line"));
    auto* seriesLabel = new QLabel(QObject::tr("S&eries"), parent);
    seriesLabel->setBuddy(series);
    auto* rangeLabel = new QLabel(QObject::tr("&Range"), parent);
    rangeLabel->setBuddy(range);
    layout->addWidget(fromSeries, 0, 0, 1, -1);
    layout->addWidget(seriesLabel, 1, 0);
    layout->addWidget(series, 1, 1);
    layout->addWidget(rangeLabel, 1, 2);
    layout->addWidget(range, 1, 3);
    layout->addWidget(fromStock, 2, 0, 1, -1);
    layout->addWidget(stock, 3, 0, 1, 3);
    layout->addWidget(browse, 3, 3);
    error = addErrorLabel(layout, 4, 0, QObject::tr("Parts"), parent);
    // Called by hand because checking fromSeries above came before its signal was connected.
    choose();
    // The group is exclusive, so picking either button toggles fromSeries; one connection covers
    // both directions.
    QObject::connect(fromSeries, &QRadioButton::toggled, parent, [this] {
        stock_.reset(); // chosen again: read again, it may have changed meanwhile
        choose();
        changed_();
    });
    QObject::connect(series, &QComboBox::currentIndexChanged, parent, [this] { changed_(); });
    QObject::connect(range, &QLineEdit::textChanged, parent, [this] { changed_(); });
    // A cached stock belongs to the old file name, so it is dropped before the owner asks for the
    // texts again.
    QObject::connect(stock, &QLineEdit::textChanged, parent, [this] {
        stock_.reset();
        changed_();
    });
    QObject::connect(browse, &QPushButton::clicked, parent, [this] { browseStock(); });
}

void PartsSource::choose() {
    const bool useSeries = fromSeries->isChecked();
    series->setEnabled(useSeries);
    range->setEnabled(useSeries);
    stock->setEnabled(!useSeries);
    browse->setEnabled(!useSeries);
}

void PartsSource::browseStock() {
    const QString start = stock->text().isEmpty() ? QString() : QFileInfo(stock->text()).path();
    const QString file =
        QFileDialog::getOpenFileName(parent_, QObject::tr("Stock of parts"), start,
                                     QObject::tr("Text files (*.txt *.tsv *.csv);;All files (*)"));
    if (!file.isEmpty())
        stock->setText(file);
}

answers::PartsChoice PartsSource::Texts::choice() const {
    answers::PartsChoice choice;
    if (stock) {
        // The function holds its own share of the stock, so the reference it returns stays valid
        // even after stock_ is reset by a later edit.
        choice.stock = [stock = stock]() -> const answers::Stock& { return *stock; };
        return choice;
    }
    choice.series = res::findSeries(series);
    if (range)
        choice.range = *range;
    return choice;
}

// Reads widgets, so it must run on their thread; the result is a copy that later edits do not
// change.
PartsSource::Texts PartsSource::texts() {
    Texts texts;
    if (fromStock->isChecked()) {
        // Reads the file only when nothing is cached, so edits to other fields of the page reuse
        // the same stock.
        if (!stock_) {
            stock_ =
                std::make_shared<const answers::Stock>(readStockFile(stock->text().toStdString()));
            ++stockReads_;
        }
        texts.stock = stock_;
        return texts;
    }
    texts.series = series->currentText().toStdString();
    if (!range->text().isEmpty())
        texts.range = range->text().toStdString();
    return texts;
}

QStringList PartsSource::arguments() const {
    if (fromStock->isChecked())
        return optionWords(QStringLiteral("--stock"), stock->text());
    QStringList arguments{QStringLiteral("--series"), series->currentText()};
    if (!range->text().isEmpty())
        arguments << optionWords(QStringLiteral("--range"), range->text());
    return arguments;
}

void PartsSource::showError(const std::string& why) const {
    // The input in use: the range of a series, or the stock file's name.
    showRefusal(error, QString::fromStdString(why), {fromStock->isChecked() ? stock : range});
}

// Both inputs are cleared, since the radio choice may have changed after the error was shown.
void PartsSource::clearError() const {
    clearRefusal(error, {range, stock});
}

void PartsSource::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("series"), series->currentText());
    settings.setValue(QStringLiteral("range"), range->text());
    settings.setValue(QStringLiteral("stock"), stock->text());
    settings.setValue(QStringLiteral("fromStock"), fromStock->isChecked());
}

void PartsSource::restore(const QSettings& settings) {
    const int index = series->findText(settings.value(QStringLiteral("series")).toString());
    // A missing or unknown series gives -1 and leaves the current one selected.
    if (index >= 0)
        series->setCurrentIndex(index);
    range->setText(settings.value(QStringLiteral("range")).toString());
    stock->setText(settings.value(QStringLiteral("stock")).toString());
    // Comes after the file name is set, so the change it signals already finds the name in place.
    if (settings.value(QStringLiteral("fromStock")).toBool())
        fromStock->setChecked(true);
}

} // namespace zel::tools
