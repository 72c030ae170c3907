// SPDX-License-Identifier: MIT
#include "zel/tools/led_page.h"

#include <array>
#include <string_view>

#include <QPushButton>
#include <QVBoxLayout>

#include "zel/answers/led.h"
#include "zel/resources/series.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"
#include "zel/tools/parts_source.h"

namespace zel::tools {
namespace {

// Typical forward voltages at about 20 mA; a part's data sheet has its own.
struct TypicalLed {
    // An English key, not display text: the constructor passes it through tr() for the list and
    // stores it as it is in kColourRole.
    const char* colour;
    const char* volts;
};
// Which typical LED the list holds, kept in the settings by its (untranslated) colour.
constexpr int kColourRole = Qt::UserRole + 1;
// Voltages repeat (red and orange are both 2, blue and white both 3.1), so a voltage cannot tell
// which entry was picked; the colours are unique and can.
constexpr TypicalLed kTypical[] = {{"infrared", "1.2"}, {"red", "2"},     {"orange", "2"},
                                   {"yellow", "2.1"},   {"green", "2.2"}, {"blue", "3.1"},
                                   {"white", "3.1"}};

} // namespace

// The signals are connected after all the widgets exist, because answer() uses every field and the
// fault label, which is null until the grid is filled. The closing call to answer() brings the
// page to its state for empty fields.
LedPage::LedPage(QWidget* parent)
    : QWidget(parent), typical(new QComboBox(this)), series(new QComboBox(this)),
      results(new ResultTable(tr("LED resistor"), this)), fault(nullptr) {
    setAccessibleName(tr("LED"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    supply = addField(grid, 0, tr("&Supply"), this);
    supply.edit->setPlaceholderText(tr("5, 12 V"));
    forward = addField(grid, 2, tr("&Forward voltage"), this);
    forward.edit->setPlaceholderText(tr("2, 3.1 V"));
    addList(grid, 4, tr("T&ypical forward voltage"), typical, this);
    // Entry 0 is a prompt without data, which is why the handler below and restore() accept only
    // indexes above 0.
    typical->addItem(tr("pick a colour…"));
    for (const TypicalLed& led : kTypical) {
        // The voltage is the item's default user data, read back by itemData(index); the colour
        // goes under its own role so that neither overwrites the other.
        typical->addItem(tr("%1: %2 V (typical)").arg(tr(led.colour), QLatin1String(led.volts)),
                         QLatin1String(led.volts));
        typical->setItemData(typical->count() - 1, QLatin1String(led.colour), kColourRole);
    }
    count = addField(grid, 5, tr("&LEDs in series"), this);
    count.edit->setPlaceholderText(QStringLiteral("1"));
    current = addField(grid, 7, tr("C&urrent"), this);
    current.edit->setPlaceholderText(tr("20mA"));
    fillSeries(series);
    addList(grid, 9, tr("S&eries"), series, this);
    fault = addErrorLabel(grid, 10, 0, tr("Search"), this);
    layout->addWidget(results);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addStretch();
    orderTabs(
        {supply.edit, forward.edit, typical, count.edit, current.edit, series, copy, results});
    results->setHeadings({tr("Quantity"), tr("Value"), tr("Detail")});
    results->setCommand([this] { return cliCommand(arguments()); });
    // activated comes from a choice by the user, not from setCurrentIndex(), so restore() can set
    // this list without replacing the forward voltage. Picking red writes "2" into the field, and
    // that text change recalculates the answer.
    connect(typical, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            forward.edit->setText(typical->itemData(index).toString());
    });
    // textChanged also fires for setText(), so restored texts and picked voltages are answered
    // just like typed ones.
    for (const Field* field : {&supply, &forward, &count, &current})
        connect(field->edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(series, &QComboBox::currentIndexChanged, this, [this] { answer(); });
    answer();
}

// Builds the command that matches the form: 5, 2 and 20mA with E24 selected give --led 5 2 20mA
// --series E24 --readable. An empty count is left out, as answer() then takes one LED.
QStringList LedPage::arguments() const {
    QStringList arguments{QStringLiteral("--led"), supply.edit->text(), forward.edit->text(),
                          current.edit->text()};
    if (!count.edit->text().isEmpty())
        arguments << optionWords(QStringLiteral("--count"), count.edit->text());
    return arguments << QStringLiteral("--series") << series->currentText()
                     << QStringLiteral("--readable");
}

// Recalculates at once from the current fields. Old errors go first, so a corrected field does not
// keep its message; every exit but the last empties the table, so no result stays beside input it
// does not belong to.
void LedPage::answer() {
    // An answer goes over the last one, so that only the cells that change are painted again.
    const auto clear = [this] { results->clearLines(); };
    for (const Field* field : {&supply, &forward, &count, &current})
        field->clearError();
    fault->clear();
    fault->hide();
    const std::string texts[] = {supply.text(), forward.text(), current.text()};
    // A form still being filled in is not an error: the table is just emptied.
    if (texts[0].empty() || texts[1].empty() || texts[2].empty())
        return clear();
    int leds = 1;
    if (const QString n = count.edit->text(); !n.isEmpty()) {
        bool whole = false;
        // toInt() clears the flag for text such as "2.5" or "abc" and for numbers too large for an
        // int, so these get the same message as 0.
        leds = n.toInt(&whole);
        if (!whole || leds < 1 || leds > answers::kMaxLedCount) {
            count.showError("the LEDs in series number 1 to " +
                            std::to_string(answers::kMaxLedCount));
            return clear();
        }
    }
    // These views point into texts, which must stay alive and unchanged until ledChoice() returns.
    const std::array<std::string_view, 3> values{texts[0], texts[1], texts[2]};
    answers::PartsChoice choice;
    choice.series = res::findSeries(series->currentText().toStdString());
    const answers::LedChoice led = answers::ledChoice(values, leds, choice);
    if (!led.ok()) {
        // Stays null for a refusal that belongs to none of the four fields; the message then goes
        // to the label of the whole form.
        const Field* owner = nullptr;
        switch (led.refusal.input) {
        case answers::Input::Supply:
            owner = &supply;
            break;
        case answers::Input::Forward:
            owner = &forward;
            break;
        case answers::Input::Current:
            owner = &current;
            break;
        case answers::Input::LedCount:
            owner = &count;
            break;
        default:
            break;
        }
        if (owner) {
            owner->showError(led.refusal.message);
        } else {
            fault->setText(QString::fromStdString(led.refusal.message));
            fault->show();
        }
        return clear();
    }
    results->showRows(ledRows(led));
}

void LedPage::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("supply"), supply.edit->text());
    settings.setValue(QStringLiteral("forward"), forward.edit->text());
    settings.setValue(QStringLiteral("count"), count.edit->text());
    settings.setValue(QStringLiteral("current"), current.edit->text());
    settings.setValue(QStringLiteral("series"), series->currentText());
    // The prompt has no colour, so it is saved as an empty string, which restore() takes as no
    // choice.
    settings.setValue(QStringLiteral("typical"), typical->currentData(kColourRole).toString());
}

void LedPage::restore(const QSettings& settings) {
    const int index = series->findText(settings.value(QStringLiteral("series")).toString());
    // An unknown or missing series leaves the current selection alone.
    if (index >= 0)
        series->setCurrentIndex(index);
    // The choice as it was left; the field keeps its own text, also when edited since.
    const QString colour = settings.value(QStringLiteral("typical")).toString();
    if (const int led = colour.isEmpty() ? -1 : typical->findData(colour, kColourRole); led > 0)
        typical->setCurrentIndex(led);
    supply.edit->setText(settings.value(QStringLiteral("supply")).toString());
    forward.edit->setText(settings.value(QStringLiteral("forward")).toString());
    count.edit->setText(settings.value(QStringLiteral("count")).toString());
    current.edit->setText(settings.value(QStringLiteral("current")).toString());
}

} // namespace zel::tools
