// SPDX-License-Identifier: MIT
#include "zel/tools/amplifier_page.h"

#include <memory>

#include <QPushButton>
#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"

namespace zel::tools {

// Finds the resistor pairs that give a wanted amplifier gain, searching again after each edit. A
// change to a text field, the check box or the parts source runs answer(), which clears the page,
// copies the inputs into a shared record and hands the search to runner_. The search returns a
// second function, which fills the tables and the drawing or passes a refusal to showRefusal().
// The table in options() ties the fields to their command options, settings keys and places in the
// search, so its order matters to answer() and restore(). The command to copy is built by
// arguments() from the same fields.
AmplifierPage::AmplifierPage(QWidget* parent)
    : QWidget(parent), inverting(nullptr),
      source(answers::kDividerRange, this, [this] { answer(); }), results(nullptr),
      alternatives(nullptr), drawing(nullptr), busy(nullptr), fault(nullptr),
      runner_(this, [this](const std::string& why) {
          // The runner calls this with a reason in place of an answer, so the busy sign has to
          // come down here as well as in the search's own result.
          busy->stop();
          fault->setText(QString::fromStdString(why));
          fault->show();
      }) {
    setAccessibleName(tr("Amplifier"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    top->addLayout(grid, 3);
    gain = addField(grid, 0, tr("&Gain"), this);
    gain.edit->setPlaceholderText(tr("47, 2.5x"));
    inverting = new QCheckBox(tr("&Inverting (G = R1/R2)"), this);
    grid->addWidget(inverting, 2, 1);
    grid->addLayout(source.layout, 3, 0, 1, -1);
    exclude = addField(grid, 4, tr("E&xclude"), this);
    exclude.edit->setPlaceholderText(tr("none, or 4k7,10k"));
    tolerance = addField(grid, 6, tr("To&lerance %"), this);
    tolerance.edit->setPlaceholderText(tr("the series' own"));
    tempco = addField(grid, 8, tr("Temp&co ppm/K"), this);
    tempco.edit->setPlaceholderText(tr("none, or 100"));
    temperature = addField(grid, 10, tr("Temperat&ure \u00b0C"), this);
    temperature.edit->setPlaceholderText(tr("-40..85"));
    within = addField(grid, 12, tr("&Within %"), this);
    within.edit->setPlaceholderText(tr("no bound on the worst case"));
    fault = addErrorLabel(grid, 14, 0, tr("Search"), this);
    drawing = new AmplifierDrawing(this);
    top->addWidget(drawing, 2);
    results = new ResultTable(tr("Amplifier"), this);
    alternatives = new ResultTable(tr("Alternatives"), this);
    busy = new BusySign(this);
    layout->addWidget(busy);
    layout->addWidget(results);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    auto* alternativesLabel =
        new QLabel(tr("Next best pairs (rank, R1, R2, gain, deviation, worst case)"), this);
    // The table's label for a screen reader, and its name in the same words.
    alternativesLabel->setBuddy(alternatives);
    alternatives->setAccessibleName(alternativesLabel->text());
    layout->addWidget(alternativesLabel);
    layout->addWidget(alternatives);
    layout->addStretch();
    // The tab order follows the page from top to bottom, so this waits until the last widget, the
    // copy button included, has been made.
    orderTabs({gain.edit, inverting, source.fromSeries, source.series, source.range,
               source.fromStock, source.stock, source.browse, exclude.edit, tolerance.edit,
               tempco.edit, temperature.edit, within.edit, copy, results, alternatives});
    results->setHeadings({tr("Quantity"), tr("Value"), tr("Detail")});
    alternatives->setHeadings(
        {tr("Rank"), tr("R1"), tr("R2"), tr("Gain"), tr("Deviation"), tr("Min"), tr("Max")});
    // The command is put together when it is asked for, so it follows the fields as they stand
    // then.
    results->setCommand([this] { return cliCommand(arguments()); });
    alternatives->setCommand([this] {
        // The same count goes to the search as options.top, so the command lists as many pairs as
        // the table.
        return cliCommand(arguments() << QStringLiteral("--top") << QString::number(kAlternatives));
    });
    // The gain is in options() too, so this covers all six text fields. The parts source reports
    // through the callback given to its constructor.
    for (const Option& o : options())
        connect(o.field->edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(inverting, &QCheckBox::toggled, this, [this] { answer(); });
    // Comes last because answer() uses the tables, the drawing, the sign and the fault label,
    // which are null until the lines above set them.
    answer();
}

// The order is relied on. The first five entries fill places 0 to 4 of the search's texts, which
// are read back by number, and the gain stands last so that restore() sets it last. Its null
// option keeps it out of the loop in arguments(), which writes --gain itself. The pointers lead to
// the page's own fields.
std::array<AmplifierPage::Option, 6> AmplifierPage::options() const {
    return {{{&exclude, "--exclude", "exclude"},
             {&tolerance, "--tolerance", "tolerance"},
             {&tempco, "--tempco", "tempco"},
             {&temperature, "--temperature", "temperature"},
             {&within, "--within", "within"},
             {&gain, nullptr, "gain"}}};
}

QStringList AmplifierPage::arguments() const {
    // The gain is the option's value, never attached: it is positive.
    QStringList arguments{QStringLiteral("--gain"), gain.edit->text()};
    if (inverting->isChecked())
        arguments << QStringLiteral("--inverting");
    arguments << source.arguments();
    // An empty field adds no words, just as answer() leaves its place unset. A temperature of
    // -40..85 starts with a dash, so optionWords() joins it into one word, --temperature=-40..85.
    for (const Option& o : options())
        if (o.option && !o.field->edit->text().isEmpty())
            arguments << optionWords(QString::fromLatin1(o.option), o.field->edit->text());
    return arguments << QStringLiteral("--readable"); // the lines as the page shows them
}

// Everything shown is cleared before the inputs are looked at, so an old result or error never
// stands beside new text, whichever way this returns.
void AmplifierPage::answer() {
    results->clearLines();
    alternatives->clearLines();
    drawing->setAmplifier({}, {}, {}, false);
    for (const Option& o : options())
        o.field->clearError();
    source.clearError();
    fault->clear();
    fault->hide();
    // Without a gain there is nothing to search for. An earlier search is cancelled and its sign
    // taken down, as no new one follows to do so.
    if (gain.text().empty()) {
        runner_.cancel();
        busy->stop();
        return;
    }
    struct Texts {
        std::string gain;
        bool inverting;
        PartsSource::Texts parts;
        // One place for each of the first five entries of options(); the gain has its own member
        // above.
        std::array<std::optional<std::string>, 5> options;
    };
    auto texts =
        std::make_shared<Texts>(Texts{gain.text(), inverting->isChecked(), source.texts(), {}});
    const auto all = options();
    // The bound is the five places, not the six entries of all, so the gain is passed over. An
    // empty field stays nullopt, which means not given, rather than an empty text.
    for (std::size_t i = 0; i < texts->options.size(); ++i)
        if (!all[i].field->edit->text().isEmpty())
            texts->options[i] = all[i].field->text();
    // The sign waits 100 ms before it shows, so a quick search ends without a flicker.
    busy->start();
    ++searches_;
    // The search works from texts and touches no widget. Holding the shared pointer keeps the
    // strings alive however soon the fields are edited again.
    runner_.start([this, texts] {
        const auto& o = texts->options;
        answers::DividerOptions options;
        // The numbers follow options(): 0 is exclude, 1 tolerance, 2 tempco, 3 temperature and 4
        // within. A new order there needs the same change here.
        options.tolerance = o[1];
        options.tempco = o[2];
        options.temperature = o[3];
        options.within = o[4];
        options.top = kAlternatives;
        answers::PartsChoice choice = texts->parts.choice();
        // The exclusions narrow the parts to choose from, so they go with the choice and not with
        // the options.
        choice.exclude = o[0];
        auto answer = std::make_shared<answers::DividerAnswer>(
            answers::gainAnswer(texts->gain, texts->inverting, choice, options));
        // The widgets are touched only in this returned function, which holds both the texts and
        // the answer until it has run.
        return [this, texts, answer] {
            busy->stop();
            // A partial refusal can come with a good answer. It is shown as a note and the pairs
            // still follow, while a full refusal ends at the next test.
            if (!answer->ok() || answer->refusal.partial())
                showRefusal(answer->refusal);
            // front() below needs at least one pair. With none, the tables and the drawing stay
            // cleared.
            if (!answer->ok() || answer->pairs.empty())
                return;
            const DividerPair& pair = answer->pairs.front();
            results->showRows(pairRows(pair, *answer));
            alternatives->showRows(rankRows(*answer));
            drawing->setAmplifier(QString::fromStdString(answers::shortText(pair.r1)),
                                  QString::fromStdString(answers::shortText(pair.r2)),
                                  QString::fromStdString(texts->gain), texts->inverting);
        };
    });
}

const Field* AmplifierPage::fieldOf(answers::Input input) const {
    switch (input) {
    case answers::Input::Gain:
        return &gain;
    case answers::Input::Exclude:
        return &exclude;
    case answers::Input::Tolerance:
        return &tolerance;
    case answers::Input::Tempco:
        return &tempco;
    case answers::Input::Temperature:
        return &temperature;
    case answers::Input::Within:
        return &within;
    // Null tells showRefusal() that no single field is to blame, so it looks to the parts source
    // and then to the general label.
    default:
        return nullptr;
    }
}

// The message goes beside the input it concerns: a field, the parts source, or the search's own
// label for the rest.
void AmplifierPage::showRefusal(const answers::Refusal& refusal) {
    if (const Field* field = fieldOf(refusal.input)) {
        field->showError(refusal.message);
    } else if (refusal.input == answers::Input::Parts) {
        source.showError(refusal);
    } else {
        fault->setText(QString::fromStdString(refusal.message));
        fault->show();
    }
}

void AmplifierPage::save(QSettings& settings) const {
    for (const Option& o : options())
        settings.setValue(QString::fromLatin1(o.key), o.field->edit->text());
    settings.setValue(QStringLiteral("inverting"), inverting->isChecked());
    source.save(settings);
}

// While the gain is empty, each change made here runs answer() only as far as its early return. A
// key that was never saved gives an empty text, so its field is cleared.
void AmplifierPage::restore(const QSettings& settings) {
    source.restore(settings);
    inverting->setChecked(settings.value(QStringLiteral("inverting"), false).toBool());
    // The gain last: a search starts once it is there, with every option in place.
    for (const Option& o : options())
        o.field->edit->setText(settings.value(QString::fromLatin1(o.key)).toString());
}

} // namespace zel::tools
