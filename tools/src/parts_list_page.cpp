// SPDX-License-Identifier: MIT
#include "zel/tools/parts_list_page.h"

#include <memory>

#include <QPushButton>
#include <QFileDialog>
#include <QGridLayout>
#include <QVBoxLayout>

#include "zel/answers/bom.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"
#include "zel/tools/stock_file.h"

namespace zel::tools {
namespace {

// Checks a parts list against the stock in a drawer, both read from files that the user names.
// fileRow() builds the two path rows, and a path set by its dialog counts as an edit like a typed
// one. Once both paths are filled in, a change to an input makes answer() copy the inputs and
// start a job on runner_, which reads the files, runs the check and returns a function that shows
// the notes, a refusal or the rows.
QPushButton* fileRow(QGridLayout* grid, int row, const QString& label, QLineEdit* edit,
                     const QString& placeholder, QWidget* parent) {
    auto* name = new QLabel(label, parent);
    name->setBuddy(edit);
    edit->setAccessibleName(plainLabel(label));
    edit->setPlaceholderText(placeholder);
    auto* browse = new QPushButton(QObject::tr("Browse…"), parent);
    browse->setAccessibleName(QObject::tr("Browse for the %1").arg(plainLabel(label).toLower()));
    grid->addWidget(name, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    // A cancelled dialog returns an empty path, which must not wipe the one already in the field.
    // With parent as the context, the connection ends when the page is destroyed.
    QObject::connect(browse, &QPushButton::clicked, parent, [edit, parent, label] {
        const QString path = QFileDialog::getOpenFileName(parent, plainLabel(label), edit->text());
        if (!path.isEmpty())
            edit->setText(path);
    });
    return browse;
}

} // namespace

// The lambda for runner_ reads fault when it is called, so it does not matter that the label is
// still null here. No first call to answer() is made: both paths start empty, which leaves nothing
// to check.
PartsListPage::PartsListPage(QWidget* parent)
    : QWidget(parent), list(new QLineEdit(this)), drawer(new QLineEdit(this)),
      parts(new QComboBox(this)), results(new ResultTable(tr("Parts list check"), this)),
      note(nullptr), fault(nullptr), runner_(this, [this](const std::string& why) {
          fault->setText(QString::fromStdString(why));
          fault->show();
      }) {
    setAccessibleName(tr("Parts list"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    browseList = fileRow(grid, 0, tr("Parts &list"), list, tr("a KiCad BOM, CSV or TSV"), this);
    browseDrawer = fileRow(grid, 1, tr("&Drawer"), drawer,
                           tr("the stock: VALUE COUNT a line, or a table"), this);
    for (const char* n : {"1", "2", "3", "4"})
        parts->addItem(QLatin1String(n));
    // kBomParts counts from 1 and the list's indexes from 0, hence the subtraction; arguments()
    // makes the same comparison to recognise the default.
    parts->setCurrentIndex(answers::kBomParts - 1);
    addList(grid, 2, tr("&Parts in a network"), parts, this);
    within = addField(grid, 3, tr("&Within"), this);
    within.edit->setPlaceholderText(tr("the list's tolerance, else 1 %"));
    note = addErrorLabel(grid, 5, 0, tr("Skipped rows"), this);
    fault = addErrorLabel(grid, 6, 0, tr("Check"), this);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addWidget(results, 1);
    orderTabs({list, browseList, drawer, browseDrawer, parts, within.edit, copy, results});
    results->setHeadings({tr("Value"), tr("Needed"), tr("Status"), tr("Network or left"),
                          tr("Resistance"), tr("Deviation"), tr("In stock")});
    results->setCommand([this] { return cliCommand(arguments()); });
    // setText() also fires textChanged, so browsing and restore() start a check without further
    // code.
    for (QLineEdit* edit : {list, drawer, within.edit})
        connect(edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(parts, &QComboBox::currentIndexChanged, this, [this] { answer(); });
}

QStringList PartsListPage::arguments() const {
    QStringList arguments = optionWords(QStringLiteral("--bom"), list->text());
    arguments << optionWords(QStringLiteral("--stock"), drawer->text());
    // The default count is left out of the command; any other choice is written as the text of the
    // list.
    if (parts->currentIndex() != answers::kBomParts - 1)
        arguments << QStringLiteral("--parts") << parts->currentText();
    if (!within.edit->text().isEmpty())
        arguments << optionWords(QStringLiteral("--within"), within.edit->text());
    return arguments;
}

// Clears the old result first, then starts a check only when both paths are given; with one
// missing, it cancels the earlier job so that the page stays empty.
void PartsListPage::answer() {
    results->clearLines();
    within.clearError();
    note->hide();
    fault->hide();
    if (list->text().isEmpty() || drawer->text().isEmpty()) {
        runner_.cancel();
        return;
    }
    // A copy of all the inputs, so that the job has no need to read widgets outside the window's
    // thread.
    struct Texts {
        std::string list, drawer;
        std::optional<std::string> within;
        int parts;
    };
    // Shared and const: copies of the job refer to the same texts, and none can change them. An
    // empty limit becomes an absent value, not an empty text.
    auto texts = std::make_shared<const Texts>(
        Texts{list->text().toStdString(), drawer->text().toStdString(),
              within.edit->text().isEmpty() ? std::nullopt : std::optional(within.text()),
              parts->currentIndex() + 1});
    // The files are read off the window's thread with the check: a large one never holds it.
    runner_.start([this, texts] {
        // Shared because the job writes the notes and the function it returns reads them after the
        // job's own locals are gone.
        auto notes = std::make_shared<std::string>();
        const answers::Stock listed = readStockFile(texts->list);
        const answers::Stock held = readStockFile(texts->drawer);
        answers::PartsChoice choice;
        // The explicit return type matters: without it the lambda would return a copy of the stock
        // instead of a reference. held is a local of the job, so choice must not be used after the
        // job ends.
        choice.stock = [&held]() -> const answers::Stock& { return held; };
        // Puts a line break before each line but the first: "a" and then "b" give two lines with
        // no empty one at the end.
        const auto told = [notes](const std::string& line) {
            notes->append(notes->empty() ? "" : "\n").append(line);
        };
        choice.note = told;
        // The limit is passed as a view into texts, which the job's capture keeps alive during the
        // check. told goes in twice, here and as choice.note, so both sources of notes add to one
        // text.
        auto answer = std::make_shared<answers::BomAnswer>(answers::bomCheck(
            listed, choice,
            {texts->parts,
             texts->within ? std::optional<std::string_view>(*texts->within) : std::nullopt},
            told));
        return [this, answer, notes] {
            // Comes before the test for a refusal, so that the notes are shown even when the check
            // gives no rows.
            if (!notes->empty()) {
                note->setText(QString::fromStdString(*notes));
                note->show();
            }
            if (!answer->ok()) {
                // Only a refused limit has a field of its own to mark; other refusals go to the
                // label of the whole form.
                if (answer->refusal.input == answers::Input::Within) {
                    within.showError(answer->refusal.message);
                } else {
                    fault->setText(QString::fromStdString(answer->refusal.message));
                    fault->show();
                }
                return;
            }
            results->showRows(bomRows(*answer));
        };
    });
}

void PartsListPage::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("list"), list->text());
    settings.setValue(QStringLiteral("drawer"), drawer->text());
    settings.setValue(QStringLiteral("parts"), parts->currentText());
    settings.setValue(QStringLiteral("within"), within.edit->text());
}

// The list path is set last. On a fresh page answer() returns early while it is empty, so
// restoring starts one check, with the count, limit and drawer already in place.
void PartsListPage::restore(const QSettings& settings) {
    const int index = parts->findText(settings.value(QStringLiteral("parts")).toString());
    if (index >= 0)
        parts->setCurrentIndex(index);
    within.edit->setText(settings.value(QStringLiteral("within")).toString());
    drawer->setText(settings.value(QStringLiteral("drawer")).toString());
    list->setText(settings.value(QStringLiteral("list")).toString());
}

} // namespace zel::tools
