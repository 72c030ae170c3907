// SPDX-License-Identifier: MIT
#include "zel/tools/network_page.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "zel/answers/escape.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"

namespace zel::tools {

// Searches for resistor networks that come near a target value and draws the one selected in the
// table. A change to an input calls answer(), which empties the old output and hands runner_ a job
// holding copies of the inputs. The job returns a second function that updates the widgets with
// the outcome. Table rows and networks_ share their indexes, so drawSelected() can go from a
// selected row straight to its network, and the two must be filled and emptied together.
NetworkPage::NetworkPage(QWidget* parent)
    : QWidget(parent), parts(new QComboBox(this)),
      source(answers::kCombineRange, this, [this] { answer(); }), results(nullptr),
      drawing(nullptr), busy(nullptr), fault(nullptr),
      runner_(this, [this](const std::string& why) {
          // busy and fault are still null while this callback is being built; it reads them
          // through the page when it runs, after the constructor has set them.
          busy->stop();
          fault->setText(QString::fromStdString(why));
          fault->show();
      }) {
    setAccessibleName(tr("Network"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    target = addField(grid, 0, tr("&Target"), this);
    target.edit->setPlaceholderText(tr("1234, 4k7"));
    for (int n = 1; n <= 4; ++n)
        parts->addItem(QString::number(n));
    // Index 2 is the entry "3": the list starts at 1, so the count is the index plus one, as
    // answer() computes it.
    parts->setCurrentIndex(2);
    addList(grid, 2, tr("&Parts"), parts, this);
    grid->addLayout(source.layout, 3, 0, 1, -1);
    tolerance = addField(grid, 4, tr("To&lerance %"), this);
    tolerance.edit->setPlaceholderText(tr("none: no MIN and MAX"));
    every = new QCheckBox(tr("E&very count of parts, also after an exact one"), this);
    every->setObjectName(QStringLiteral("Every"));
    grid->addWidget(every, 6, 1, 1, -1);
    fault = addErrorLabel(grid, 7, 0, tr("Search"), this);
    results = new ResultTable(tr("Networks"), this);
    drawing = new NetworkDrawing(this);
    busy = new BusySign(this);
    layout->addWidget(busy);
    layout->addWidget(results);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addWidget(drawing, 1);
    results->setHeadings(
        {tr("Parts"), tr("Network"), tr("Resistance"), tr("Deviation"), tr("Min"), tr("Max")});
    orderTabs({target.edit, parts, source.fromSeries, source.series, source.range, source.fromStock,
               source.stock, source.browse, tolerance.edit, every, copy, results});
    results->setCommand([this] { return cliCommand(arguments()); });
    connect(target.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(parts, &QComboBox::currentIndexChanged, this, [this] { answer(); });
    connect(tolerance.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(every, &QCheckBox::toggled, this, [this] { answer(); });
    // Covers both a row picked by the user and the row that answer() selects after a search.
    connect(results, &QTableWidget::itemSelectionChanged, this, [this] { drawSelected(); });
    answer();
}

// Passes on the texts as typed. The part count is always written out, while an empty tolerance and
// an unticked box add no words.
QStringList NetworkPage::arguments() const {
    QStringList arguments = optionWords(QStringLiteral("--combine"), target.edit->text())
                            << QStringLiteral("--parts") << parts->currentText()
                            << source.arguments();
    if (!tolerance.edit->text().isEmpty())
        arguments << optionWords(QStringLiteral("--tolerance"), tolerance.edit->text());
    if (every->isChecked())
        arguments << QStringLiteral("--every");
    arguments << QStringLiteral("--readable");
    return arguments;
}

void NetworkPage::answer() {
    // The old rows, networks and drawing go before the new search starts, so nothing on the page
    // can be taken for the answer to the new input.
    results->clearLines();
    networks_.clear();
    drawing->setNetwork(std::nullopt);
    target.clearError();
    tolerance.clearError();
    source.clearError();
    fault->clear();
    fault->hide();
    const std::string text = target.text();
    if (text.empty()) {
        // Without a target there is nothing to search for; an earlier job is cancelled and its
        // busy sign stopped, since no new job will do that.
        runner_.cancel();
        busy->stop();
        return;
    }
    busy->start();
    // Stays without a value when the field is empty, which differs from passing an empty text as a
    // tolerance.
    std::optional<std::string> percent;
    if (!tolerance.edit->text().isEmpty())
        percent = tolerance.text();
    // The widgets are read here, while the captures are made, and the job works on these copies.
    // It uses the page itself only in the function it returns.
    runner_.start([this, text, count = parts->currentIndex() + 1, choice = source.texts(), percent,
                   all = every->isChecked(), cache = cache_] {
        // Shared ownership keeps the answer alive from the job to the function that shows it, and
        // lets that function move the networks out.
        auto answer = std::make_shared<answers::CombineAnswer>(answers::combineAnswer(
            text, count, choice.choice(), answers::CombineOptions{percent, all}, *cache));
        return [this, answer] {
            busy->stop();
            if (!answer->ok()) {
                showRefusal(answer->refusal);
                return;
            }
            results->showRows(combineRows(*answer));
            // Must come before selectRow(): the selection triggers drawSelected(), which would
            // find networks_ empty and draw nothing.
            networks_ = std::move(answer->networks);
            results->selectRow(results->rowCount() - 1);
        };
    });
}

void NetworkPage::showRefusal(const answers::Refusal& refusal) {
    switch (refusal.input) {
    case answers::Input::Target:
        target.showError(refusal.message);
        break;
    case answers::Input::Tolerance:
        tolerance.showError(refusal.message);
        break;
    // This refusal is about the source of the parts, not the count list, and source gets it whole
    // rather than just its message.
    case answers::Input::Parts:
        source.showError(refusal);
        break;
    default:
        fault->setText(QString::fromStdString(refusal.message));
        fault->show();
    }
}

void NetworkPage::drawSelected() {
    const QList<QTableWidgetItem*> picked = results->selectedItems();
    // No selection gives -1. The range check also covers selection changes that arrive while
    // networks_ is empty, as during clearing or before a new answer is stored.
    const int row = picked.isEmpty() ? -1 : picked.front()->row();
    if (row < 0 || row >= static_cast<int>(networks_.size()))
        return;
    drawing->setNetwork(networks_[static_cast<std::size_t>(row)].network);
}

void NetworkPage::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("target"), target.edit->text());
    settings.setValue(QStringLiteral("parts"), parts->currentText());
    settings.setValue(QStringLiteral("tolerance"), tolerance.edit->text());
    settings.setValue(QStringLiteral("every"), every->isChecked());
    source.save(settings);
}

// The target comes last: on a fresh page it is empty until then, so the changes before it make
// answer() return early, and one search starts with all the settings in place.
void NetworkPage::restore(const QSettings& settings) {
    const int index = parts->findText(settings.value(QStringLiteral("parts")).toString());
    if (index >= 0)
        parts->setCurrentIndex(index);
    source.restore(settings);
    tolerance.edit->setText(settings.value(QStringLiteral("tolerance")).toString());
    every->setChecked(settings.value(QStringLiteral("every")).toBool());
    target.edit->setText(settings.value(QStringLiteral("target")).toString());
}

} // namespace zel::tools
