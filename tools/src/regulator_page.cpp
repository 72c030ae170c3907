// SPDX-License-Identifier: MIT
#include "zel/tools/regulator_page.h"

#include <memory>

#include <QPushButton>
#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"

namespace zel::tools {

// Finds resistor pairs for a regulator's output voltage and shows the best one in a table and a
// drawing, with a ranked list below. Edits to the fields, the check box or the parts source call
// answer(), which clears the old result, copies the inputs into a shared Texts and gives runner_ a
// search. The search works only on that copy, away from the window's thread; the function it
// returns runs back on the window's thread and fills the widgets. options() ties fields to their
// command-line options and settings keys, and its order is also the index order inside answer().
RegulatorPage::RegulatorPage(QWidget* parent)
    : QWidget(parent), adjustPin(nullptr),
      source(answers::kDividerRange, this, [this] { answer(); }), results(nullptr),
      alternatives(nullptr), drawing(nullptr), busy(nullptr), fault(nullptr),
      runner_(this, [this](const std::string& why) {
          // Reached when a search throws instead of returning an answer, so the busy sign has to
          // be stopped here as well.
          busy->stop();
          fault->setText(QString::fromStdString(why));
          fault->show();
      }) {
    setAccessibleName(tr("Regulator"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    top->addLayout(grid, 3);
    // Rows advance by two from one field to the next; the check box at 4 and the parts layout at 7
    // take one row each, which shifts the numbers after them.
    vout = addField(grid, 0, tr("V&out"), this);
    vout.edit->setPlaceholderText(tr("3.3, 5 V"));
    vref = addField(grid, 2, tr("Vre&f"), this);
    vref.edit->setPlaceholderText(tr("0.8, 1.25"));
    adjustPin = new QCheckBox(tr("&Adjust pin (the reference across R1)"), this);
    grid->addWidget(adjustPin, 4, 1);
    pinCurrent = addField(grid, 5, tr("&Pin current"), this);
    pinCurrent.edit->setPlaceholderText(tr("0, 50u or 50u..100u"));
    grid->addLayout(source.layout, 7, 0, 1, -1);
    exclude = addField(grid, 8, tr("E&xclude"), this);
    exclude.edit->setPlaceholderText(tr("none, or 4k7,10k"));
    tolerance = addField(grid, 10, tr("To&lerance %"), this);
    tolerance.edit->setPlaceholderText(tr("the series' own"));
    vrefTolerance = addField(grid, 12, tr("Vref tolera&nce %"), this);
    vrefTolerance.edit->setPlaceholderText(tr("none"));
    current = addField(grid, 14, tr("C&urrent through R1"), this);
    current.edit->setPlaceholderText(tr("any, or 5m..10m"));
    tempco = addField(grid, 16, tr("Temp&co ppm/K"), this);
    tempco.edit->setPlaceholderText(tr("none, or 100"));
    temperature = addField(grid, 18, tr("Temperature \u00b0C"), this);
    temperature.edit->setPlaceholderText(tr("-40..85"));
    within = addField(grid, 20, tr("&Within %"), this);
    within.edit->setPlaceholderText(tr("no bound on the worst case"));
    fault = addErrorLabel(grid, 22, 0, tr("Search"), this);
    drawing = new RegulatorDrawing(this);
    top->addWidget(drawing, 2);
    results = new ResultTable(tr("Regulator"), this);
    alternatives = new ResultTable(tr("Alternatives"), this);
    busy = new BusySign(this);
    layout->addWidget(busy);
    layout->addWidget(results);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    auto* alternativesLabel =
        new QLabel(tr("Next best pairs (rank, R1, R2, Vout, deviation, worst case)"), this);
    // The table's label for a screen reader, and its name in the same words.
    alternativesLabel->setBuddy(alternatives);
    alternatives->setAccessibleName(alternativesLabel->text());
    layout->addWidget(alternativesLabel);
    layout->addWidget(alternatives);
    layout->addStretch();
    orderTabs({vout.edit, vref.edit, adjustPin, pinCurrent.edit, source.fromSeries, source.series,
               source.range, source.fromStock, source.stock, source.browse, exclude.edit,
               tolerance.edit, vrefTolerance.edit, current.edit, tempco.edit, temperature.edit,
               within.edit, copy, results, alternatives});
    results->setHeadings({tr("Quantity"), tr("Value"), tr("Detail")});
    alternatives->setHeadings(
        {tr("Rank"), tr("R1"), tr("R2"), tr("Vout"), tr("Deviation"), tr("Min"), tr("Max")});
    // The command is built when it is copied, so it follows the fields as they stand at that
    // moment.
    results->setCommand([this] { return cliCommand(arguments()); });
    // Asks the command for as many pairs as answer() requests through options.top.
    alternatives->setCommand([this] {
        return cliCommand(arguments() << QStringLiteral("--top") << QString::number(kAlternatives));
    });
    // Vref is not in options(), so it needs its own connection here and its own lines in answer(),
    // save() and restore().
    connect(vref.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    for (const Option& o : options())
        connect(o.field->edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(adjustPin, &QCheckBox::toggled, this, [this] { answer(); });
    answer();
}

// The first eight entries must keep this order, because answer() picks their texts by number: 0 is
// the pin current, 1 the excluded parts, 7 the bound on the worst case. Vout stays last, beyond
// the eight, and has no option name because arguments() gives it by position. A new option has to
// be added before it, with the array sizes and the numbers in answer() changed to match.
std::array<RegulatorPage::Option, 9> RegulatorPage::options() const {
    return {{{&pinCurrent, "--pin-current", "pinCurrent"},
             {&exclude, "--exclude", "exclude"},
             {&tolerance, "--tolerance", "tolerance"},
             {&vrefTolerance, "--vref-tolerance", "vrefTolerance"},
             {&current, "--current", "current"},
             {&tempco, "--tempco", "tempco"},
             {&temperature, "--temperature", "temperature"},
             {&within, "--within", "within"},
             {&vout, nullptr, "vout"}}};
}

QStringList RegulatorPage::arguments() const {
    QStringList arguments{QStringLiteral("--regulator"), vout.edit->text(), vref.edit->text()};
    if (adjustPin->isChecked())
        arguments << QStringLiteral("--adjust-pin");
    arguments << source.arguments();
    // Empty fields are left out, and Vout is skipped by its null option name.
    for (const Option& o : options())
        if (o.option && !o.field->edit->text().isEmpty())
            arguments << optionWords(QString::fromLatin1(o.option), o.field->edit->text());
    return arguments << QStringLiteral("--readable"); // the lines as the page shows them
}

// Runs at every edit. Old results and errors are cleared first, so nothing shown belongs to
// earlier inputs, even if no new search starts.
void RegulatorPage::answer() {
    results->clearLines();
    alternatives->clearLines();
    drawing->setRegulator({}, {}, {}, {}, false, {});
    vref.clearError();
    for (const Option& o : options())
        o.field->clearError();
    source.clearError();
    fault->clear();
    fault->hide();
    if (vout.text().empty() || vref.text().empty()) {
        // Cancelling also makes a search already running out of date, so its late answer cannot
        // fill the page after a voltage was erased.
        runner_.cancel();
        busy->stop();
        return;
    }
    // The texts the options point into, kept with the search.
    struct Texts {
        std::string vout, vref;
        bool adjust;
        PartsSource::Texts parts;
        std::array<std::optional<std::string>, 8> options;
    };
    // Shared by the search and the function that shows its answer, so the strings outlive both,
    // whatever is typed meanwhile.
    auto texts = std::make_shared<Texts>(
        Texts{vout.text(), vref.text(), adjustPin->isChecked(), source.texts(), {}});
    const auto all = options();
    // Stops after eight entries, leaving out Vout, which is held separately. An empty field stays
    // without a value, which is distinct from an empty text.
    for (std::size_t i = 0; i < texts->options.size(); ++i)
        if (!all[i].field->edit->text().isEmpty())
            texts->options[i] = all[i].field->text();
    busy->start();
    ++searches_;
    // This body runs on the runner's thread and must not read or change a widget; what it needs
    // comes from texts.
    runner_.start([this, texts] {
        const auto& o = texts->options;
        answers::DividerOptions options;
        options.pinCurrent = o[0];
        options.tolerance = o[2];
        // The reference takes the place of the divider's input voltage, so its tolerance travels
        // as vinTolerance; fieldOf() maps a refusal back the same way.
        options.vinTolerance = o[3];
        options.current = o[4];
        options.tempco = o[5];
        options.temperature = o[6];
        options.within = o[7];
        options.top = kAlternatives;
        answers::PartsChoice choice = texts->parts.choice();
        choice.exclude = o[1];
        auto answer = std::make_shared<answers::DividerAnswer>(
            answers::regulatorAnswer(texts->vout, texts->vref, texts->adjust, choice, options));
        // The runner calls this on the window's thread, and only if no newer search or cancel came
        // in between, so it may change widgets.
        return [this, texts, answer] {
            busy->stop();
            if (!answer->ok() || answer->refusal.partial())
                showRefusal(answer->refusal); // a partial one is a note: the pairs follow
            // A full refusal ends here, as does an answer without pairs; front() below needs at
            // least one.
            if (!answer->ok() || answer->pairs.empty())
                return;
            const DividerPair& pair = answer->pairs.front();
            results->showRows(pairRows(pair, *answer));
            alternatives->showRows(rankRows(*answer));
            // Adds the unit only where it was not typed: "5" becomes "5 V", while "3.3V" stays as
            // it is.
            const auto volts = [](const std::string& text) {
                const QString typed = QString::fromStdString(text);
                return typed.endsWith(QLatin1Char('V')) ? typed : typed + QStringLiteral(" V");
            };
            drawing->setRegulator(QString::fromStdString(answers::shortText(pair.r1)),
                                  QString::fromStdString(answers::shortText(pair.r2)),
                                  volts(texts->vout), volts(texts->vref), texts->adjust,
                                  QString::fromStdString(texts->options[0].value_or("")));
        };
    });
}

// Gives the field a refusal is about, or null for an input without a field of its own here, such
// as the parts.
const Field* RegulatorPage::fieldOf(answers::Input input) const {
    switch (input) {
    case answers::Input::Vout:
        return &vout;
    case answers::Input::Reference:
        return &vref;
    case answers::Input::PinCurrent:
        return &pinCurrent;
    case answers::Input::Exclude:
        return &exclude;
    case answers::Input::Tolerance:
        return &tolerance;
    case answers::Input::VinTolerance:
        return &vrefTolerance;
    case answers::Input::CurrentWindow:
        return &current;
    case answers::Input::Tempco:
        return &tempco;
    case answers::Input::Temperature:
        return &temperature;
    case answers::Input::Within:
        return &within;
    default:
        return nullptr;
    }
}

// Puts the message beside the input that caused it; what belongs to neither a field nor the parts
// source goes to the page's general error label.
void RegulatorPage::showRefusal(const answers::Refusal& refusal) {
    if (const Field* field = fieldOf(refusal.input)) {
        field->showError(refusal.message);
    } else if (refusal.input == answers::Input::Parts) {
        source.showError(refusal);
    } else {
        fault->setText(QString::fromStdString(refusal.message));
        fault->show();
    }
}

void RegulatorPage::save(QSettings& settings) const {
    for (const Option& o : options())
        settings.setValue(QString::fromLatin1(o.key), o.field->edit->text());
    settings.setValue(QStringLiteral("vref"), vref.edit->text());
    settings.setValue(QStringLiteral("adjustPin"), adjustPin->isChecked());
    // The source writes into the same settings group, so its keys (series, range, stock,
    // fromStock) must stay distinct from those in options().
    source.save(settings);
}

// Setting a field to a new text calls answer(). On a fresh page Vref is still empty until the last
// line, so the earlier calls return before starting a search.
void RegulatorPage::restore(const QSettings& settings) {
    source.restore(settings);
    adjustPin->setChecked(settings.value(QStringLiteral("adjustPin"), false).toBool());
    // The voltages last: a search starts once both are there, with every option in place.
    for (const Option& o : options())
        o.field->edit->setText(settings.value(QString::fromLatin1(o.key)).toString());
    vref.edit->setText(settings.value(QStringLiteral("vref")).toString());
}

} // namespace zel::tools
