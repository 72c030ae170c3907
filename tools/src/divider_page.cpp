// SPDX-License-Identifier: MIT
#include "zel/tools/divider_page.h"

#include <array>
#include <memory>

#include <QPushButton>
#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"

namespace zel::tools {

// Finds resistor pairs that divide one voltage down to another, searching again as the inputs
// change. Edits to the fields or the parts source lead to answer(), which clears the page, stops
// if either voltage is missing, and otherwise hands copies of the texts to runner_. The function
// that the search returns shows the best pair in full and the ranked pairs below it, or sends a
// refusal to the input it concerns. The same fields feed arguments(), for the command to copy, and
// keyedFields(), for the settings.
DividerPage::DividerPage(QWidget* parent)
    : QWidget(parent), source(answers::kDividerRange, this, [this] { answer(); }), results(nullptr),
      alternatives(nullptr), drawing(nullptr), busy(nullptr), fault(nullptr),
      runner_(this, [this](const std::string& why) {
          // A search that fails ends here with its reason, so the busy sign is stopped here too
          // and does not stay up beside the message.
          busy->stop();
          fault->setText(QString::fromStdString(why));
          fault->show();
      }) {
    setAccessibleName(tr("Divider"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    top->addLayout(grid, 3);
    vin = addField(grid, 0, tr("V&in"), this);
    vin.edit->setPlaceholderText(tr("5, 12 V"));
    vout = addField(grid, 2, tr("V&out"), this);
    vout.edit->setPlaceholderText(tr("3.3"));
    grid->addLayout(source.layout, 4, 0, 1, -1);
    tolerance = addField(grid, 5, tr("To&lerance %"), this);
    tolerance.edit->setPlaceholderText(tr("the series' own"));
    vinTolerance = addField(grid, 7, tr("Vin tolera&nce %"), this);
    vinTolerance.edit->setPlaceholderText(tr("none"));
    load = addField(grid, 9, tr("Lo&ad"), this);
    load.edit->setPlaceholderText(tr("none, or 10k across R2"));
    within = addField(grid, 11, tr("&Within %"), this);
    within.edit->setPlaceholderText(tr("no bound on the worst case"));
    fault = addErrorLabel(grid, 13, 0, tr("Search"), this);
    drawing = new DividerDrawing(this);
    top->addWidget(drawing, 2);
    results = new ResultTable(tr("Divider"), this);
    alternatives = new ResultTable(tr("Alternatives"), this);
    busy = new BusySign(this);
    layout->addWidget(busy);
    layout->addWidget(results);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    auto* alternativesLabel = new QLabel(tr("Next best pairs (rank, R1, R2, Vout, deviation, "
                                            "worst case)"),
                                         this);
    // The table's label for a screen reader, and its name in the same words.
    alternativesLabel->setBuddy(alternatives);
    alternatives->setAccessibleName(alternativesLabel->text());
    layout->addWidget(alternativesLabel);
    layout->addWidget(alternatives);
    layout->addStretch();
    // The order on screen, with the copy button before the tables. The widgets named here must
    // exist by now.
    orderTabs({vin.edit, vout.edit, source.fromSeries, source.series, source.range,
               source.fromStock, source.stock, source.browse, tolerance.edit, vinTolerance.edit,
               load.edit, within.edit, copy, results, alternatives});
    results->setHeadings({tr("Quantity"), tr("Value"), tr("Detail")});
    alternatives->setHeadings(
        {tr("Rank"), tr("R1"), tr("R2"), tr("Vout"), tr("Deviation"), tr("Min"), tr("Max")});
    // Called when a command is wanted, so it reads the fields at that moment and not as they are
    // now.
    results->setCommand([this] { return cliCommand(arguments()); });
    alternatives->setCommand([this] {
        // The search ranks kAlternatives pairs too, so the command gives the same number as the
        // table.
        return cliCommand(arguments() << QStringLiteral("--top") << QString::number(kAlternatives));
    });
    // These six are the page's own text fields. The parts source calls answer() through the
    // function handed to it above.
    for (const Field* field : {&vin, &vout, &tolerance, &vinTolerance, &load, &within})
        connect(field->edit, &QLineEdit::textChanged, this, [this] { answer(); });
    // Brings the empty page into its cleared state. It has to follow the lines that create the
    // tables, drawing, sign and label, because answer() uses them without a test.
    answer();
}

// Only fields with text give words, so an option left empty is absent from the command as it is
// from the search.
QStringList DividerPage::optionArguments() const {
    QStringList arguments;
    const std::pair<const Field*, const char*> options[] = {{&tolerance, "--tolerance"},
                                                            {&vinTolerance, "--vin-tolerance"},
                                                            {&load, "--load"},
                                                            {&within, "--within"}};
    for (const auto& [field, option] : options)
        if (!field->edit->text().isEmpty())
            arguments << optionWords(QString::fromLatin1(option), field->edit->text());
    return arguments;
}

// With 5, 3.3 and a load of 10k this gives --divider 5 3.3, the words of the parts source, then
// --load 10k --readable.
QStringList DividerPage::arguments() const {
    // VIN and VOUT are the option's two values, never attached: voltages are positive.
    return QStringList{QStringLiteral("--divider"), vin.edit->text(), vout.edit->text()}
           << source.arguments() << optionArguments() << QStringLiteral("--readable");
}

// Old rows, drawing and errors go first, so none of them outlives the text it was worked out from,
// even when no search follows.
void DividerPage::answer() {
    results->clearLines();
    alternatives->clearLines();
    drawing->setDivider({}, {}, {}, {});
    for (const Field* field : {&vin, &vout, &tolerance, &vinTolerance, &load, &within})
        field->clearError();
    source.clearError();
    fault->clear();
    fault->hide();
    const std::string in = vin.text(), out = vout.text();
    // Both voltages are needed. While one is still being filled in, an earlier search is cancelled
    // and the sign removed, since its result would no longer fit the page.
    if (in.empty() || out.empty()) {
        runner_.cancel();
        busy->stop();
        return;
    }
    // The texts the options point into, kept with the search.
    struct Texts {
        std::string in, out;
        PartsSource::Texts parts;
        std::optional<std::string> tolerance, vinTolerance, load, within;
    };
    // An empty field becomes nullopt, meaning that the option was not given, and not an empty text
    // to be read as a number.
    const auto optional = [](const Field& field) {
        return field.edit->text().isEmpty() ? std::nullopt : std::optional(field.text());
    };
    auto texts =
        std::make_shared<Texts>(Texts{in, out, source.texts(), optional(tolerance),
                                      optional(vinTolerance), optional(load), optional(within)});
    // Shows only once its delay of 100 ms has passed, so short searches leave the page still.
    busy->start();
    // Counts the searches started; a return for a missing voltage does not add to it.
    ++searches_;
    // The strings are shared with the search, which reads no widget, so typing on cannot change
    // the inputs of a search already begun.
    runner_.start([this, texts] {
        // The pairs ranked: the first is the pair to use, the rest the alternatives.
        const answers::DividerOptions options{texts->tolerance, texts->vinTolerance, texts->load,
                                              texts->within, kAlternatives};
        // The answer is shared as well, because the function returned below still needs it after
        // this one has ended.
        auto answer = std::make_shared<answers::DividerAnswer>(
            answers::dividerAnswer(texts->in, texts->out, texts->parts.choice(), options));
        // Everything that changes the page is in this function. It is returned to the runner
        // rather than called here, which keeps the search apart from the widgets.
        return [this, texts, answer] {
            busy->stop();
            if (!answer->ok() || answer->refusal.partial())
                showRefusal(answer->refusal); // a partial one is a note: the pairs follow
            // An answer can be good and still hold no pairs. front() would then have nothing to
            // return, so the cleared tables are left as they are.
            if (!answer->ok() || answer->pairs.empty())
                return;
            const DividerPair& pair = answer->pairs.front();
            results->showRows(pairRows(pair, *answer));
            // The best pair appears here again as rank 1, so the table can be read on its own.
            Rows ranked = rankRows(*answer);
            // A pair that was ruled out comes after the ranked ones, marked by a word in the rank
            // column. Most answers without such a pair add nothing here.
            for (QStringList& row : limitedRows(*answer))
                ranked.push_back(std::move(row));
            alternatives->showRows(ranked);
            // The voltages as typed, with their unit where the text has none.
            const auto volts = [](const std::string& text) {
                const QString typed = QString::fromStdString(text);
                // "5" is drawn as "5 V", while "12 V" already ends in V and stays as it is.
                return typed.endsWith(QLatin1Char('V')) ? typed : typed + QStringLiteral(" V");
            };
            drawing->setDivider(QString::fromStdString(answers::shortText(pair.r1)),
                                QString::fromStdString(answers::shortText(pair.r2)),
                                volts(texts->in), volts(texts->out));
        };
    });
}

const Field* DividerPage::fieldOf(answers::Input input) const {
    switch (input) {
    case answers::Input::Vin:
        return &vin;
    case answers::Input::Vout:
        return &vout;
    case answers::Input::Tolerance:
        return &tolerance;
    case answers::Input::VinTolerance:
        return &vinTolerance;
    case answers::Input::Load:
        return &load;
    case answers::Input::Within:
        return &within;
    // Inputs without a field of their own, the parts among them, give null, and showRefusal() then
    // chooses another place.
    default:
        return nullptr;
    }
}

// Tries the narrowest place first: the field at fault, then the parts source, then the label for
// the search as a whole.
void DividerPage::showRefusal(const answers::Refusal& refusal) {
    if (const Field* field = fieldOf(refusal.input)) {
        field->showError(refusal.message);
    } else if (refusal.input == answers::Input::Parts) {
        source.showError(refusal);
    } else {
        fault->setText(QString::fromStdString(refusal.message));
        fault->show();
    }
}

// Used for both saving and restoring, so a key cannot differ between the two. The voltages have to
// stay at the end, because restore() sets the fields in this order.
std::array<std::pair<const Field*, const char*>, 6> DividerPage::keyedFields() const {
    return {{{&tolerance, "tolerance"},
             {&vinTolerance, "vinTolerance"},
             {&load, "load"},
             {&within, "within"},
             {&vin, "vin"},
             {&vout, "vout"}}};
}

// The texts are stored as typed, finished or not, so the page comes back as it was left.
void DividerPage::save(QSettings& settings) const {
    for (const auto& [field, key] : keyedFields())
        settings.setValue(QString::fromLatin1(key), field->edit->text());
    source.save(settings);
}

// Until both voltages are in, each change ends at the early return in answer(). A key not found in
// the settings empties its field.
void DividerPage::restore(const QSettings& settings) {
    source.restore(settings);
    // The voltages last: a search starts once both are there, with every option in place.
    for (const auto& [field, key] : keyedFields())
        field->edit->setText(settings.value(QString::fromLatin1(key)).toString());
}

} // namespace zel::tools
