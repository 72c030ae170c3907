// SPDX-License-Identifier: MIT
#include "zel/tools/marking_page.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/natural.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"

namespace zel::tools {
namespace {

constexpr std::array<const char*, 4> kFourBands = {"yellow", "violet", "red", "gold"};

// The digit bands of a code of `count` bands.
int figuresOf(int count) {
    return count <= 4 ? 2 : 3;
}

// The digit and multiplier bands of `ohms` in `figures` figures, rounded to them; empty when the
// multiplier has no colour.
std::vector<std::string> valueBands(const Decimal& ohms, int figures) {
    std::vector<std::string> names;
    if (ohms.isZero())
        return names;
    const Decimal shown = roundSignificant(Fraction::of(ohms), figures);
    for (const std::string_view band : colourBands(shown, figures, 0))
        names.emplace_back(band);
    return names;
}

// A tolerance as colourBands takes it, in tenths of a percent; 0 when it is not whole tenths.
int permilleOf(const std::optional<Decimal>& percent) {
    if (!percent)
        return 0;
    const std::optional<std::uint64_t> tenths = percent->wholeUnits(-1);
    return tenths && *tenths < 10000 ? static_cast<int>(*tenths) : 0;
}

// A swatch of the colour, outlined so that black and white show on any list background.
QIcon swatch(std::string_view name, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(bandColour(name));
    p.drawRect(QRect(1, 1, size - 3, size - 3));
    return QIcon(pixmap);
}

} // namespace

MarkingPage::MarkingPage(QWidget* parent)
    : QWidget(parent), count(new QComboBox(this)), bands{}, bandsError(nullptr),
      results(new ResultTable(tr("Marking"), this)), drawing(new ResistorDrawing(this)) {
    setAccessibleName(tr("Read marking"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int n = 3; n <= 6; ++n)
        count->addItem(QString::number(n));
    count->setCurrentIndex(1);
    addList(grid, 0, tr("&Bands"), count, this);
    auto* row = new QHBoxLayout;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const QString name = tr("Band %1").arg(i + 1);
        auto* label = bandLabels_[i] = new QLabel(tr("Band &%1").arg(i + 1), this);
        bands[i] = new QComboBox(this);
        bands[i]->setObjectName(name);
        bands[i]->setAccessibleName(name);
        label->setBuddy(bands[i]);
        auto* cell = new QVBoxLayout;
        cell->addWidget(label);
        cell->addWidget(bands[i]);
        row->addLayout(cell);
        connect(bands[i], &QComboBox::currentIndexChanged, this, [this] {
            if (filling_)
                return;
            if (blank_) {
                // Back from a code the bands could not show: the others as they were offered.
                blank_ = false;
                offerColours();
            }
            code.edit->clear(); // a pick reads the bands again
            answer();
        });
    }
    grid->addLayout(row, 1, 1, 1, -1);
    bandsError = addErrorLabel(grid, 2, 1, tr("Bands"), this);
    code = addField(grid, 3, tr("C&ode"), this);
    code.edit->setPlaceholderText(tr("472, 4R7, 01C"));
    grid->setColumnStretch(2, 1);
    layout->addWidget(drawing);
    layout->addWidget(results);
    QPushButton* copy = copyCommandButton(results, this);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addStretch();
    orderTabs(
        {count, bands[0], bands[1], bands[2], bands[3], bands[4], bands[5], code.edit, copy,
         results});
    results->setHeadings({tr("Quantity"), tr("Value")});
    results->setCommand([this] { return cliCommand(arguments()); });
    offerColours();
    for (std::size_t i = 0; i < kFourBands.size(); ++i)
        bands[i]->setCurrentText(QString::fromLatin1(kFourBands[i]));
    connect(count, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_)
            return;
        const std::vector<std::string> kept = carried(count->currentIndex() + 3);
        offerColours();
        if (!kept.empty())
            showBands(kept);
        shownCount_ = count->currentIndex() + 3;
        filling_ = true;
        code.edit->clear();
        filling_ = false;
        answer();
    });
    connect(code.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    answer();
}

void MarkingPage::offerColours() {
    const bool wasFilling = filling_;
    filling_ = true;
    const int n = count->currentIndex() + 3;
    // What a place offers depends on the count alone: the lists are filled again (their
    // swatches drawn, the lists repainted) only when it changes, not at every typed code.
    if (n == offered_) {
        for (QComboBox* list : bands)
            if (list->currentIndex() < 0 && list->count() > 0)
                list->setCurrentIndex(0); // a list left blank by a code offers its first again
        filling_ = wasFilling;
        return;
    }
    offered_ = n;
    const int icon = fontMetrics().height();
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        QComboBox* list = bands[static_cast<std::size_t>(i)];
        const QString kept = list->currentText();
        list->clear();
        for (const std::string_view name : bandColours(n, i)) {
            // A leading black reads as a first digit of 0, which no marked part has.
            if (i == 0 && name == "black")
                continue;
            list->addItem(swatch(name, icon),
                          QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        }
        const int index = list->findText(kept);
        list->setCurrentIndex(index >= 0 ? index : 0);
        list->setVisible(i < n);
        bandLabels_[static_cast<std::size_t>(i)]->setVisible(i < n);
    }
    filling_ = wasFilling;
}

void MarkingPage::showBands(const std::vector<std::string>& names) {
    const bool wasFilling = filling_;
    filling_ = true;
    if (names.size() >= 3 && names.size() <= bands.size()) {
        blank_ = false;
        count->setCurrentIndex(static_cast<int>(names.size()) - 3);
        offerColours();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int index = bands[i]->findText(QString::fromStdString(names[i]));
            if (index >= 0)
                bands[i]->setCurrentIndex(index);
        }
    } else {
        blank_ = true;
        for (QComboBox* list : bands)
            list->setCurrentIndex(-1);
    }
    filling_ = wasFilling;
}

std::vector<std::string> MarkingPage::carried(int newCount) const {
    const int old = shownCount_;
    QStringList picked;
    for (int i = 0; i < old; ++i)
        picked << bands[static_cast<std::size_t>(i)]->currentText();
    const answers::MarkingAnswer reading =
        answers::decodeAnswer(picked.join(QLatin1Char(' ')).toStdString());
    if (!reading.ok())
        return {};
    std::vector<std::string> names = valueBands(reading.ohms, figuresOf(newCount));
    if (names.empty())
        return {};
    // The tolerance and tempco bands keep their colours; a band the old count lacks is left to
    // the list's first (from three bands, ±20 %, silver: the nearest, ±10 %).
    if (newCount >= 4)
        names.push_back(
            old >= 4
                ? bands[static_cast<std::size_t>(figuresOf(old) + 1)]->currentText().toStdString()
                : std::string());
    if (newCount == 6)
        names.push_back(old == 6 ? bands[5]->currentText().toStdString() : std::string());
    return names;
}

QString MarkingPage::marking() const {
    if (!code.edit->text().isEmpty())
        return code.edit->text();
    QStringList names;
    for (int i = 0; i < count->currentIndex() + 3; ++i)
        names << bands[static_cast<std::size_t>(i)]->currentText();
    return names.join(QLatin1Char(' '));
}

QStringList MarkingPage::arguments() const {
    return optionWords(QStringLiteral("--decode"), marking()) << QStringLiteral("--readable");
}

void MarkingPage::answer() {
    // An answer goes over the last one, so that only the cells that change are painted again.
    code.clearError();
    clearRefusal(bandsError, {count, bands[0], bands[1], bands[2], bands[3], bands[4], bands[5]});
    const bool fromCode = !code.edit->text().isEmpty();
    const std::string text = marking().toStdString();
    std::vector<std::string> picked;
    if (!fromCode)
        for (int i = 0; i < count->currentIndex() + 3; ++i)
            picked.push_back(bands[static_cast<std::size_t>(i)]->currentText().toStdString());
    const answers::MarkingAnswer answer = answers::decodeAnswer(text);
    if (fromCode) {
        // The lists show the code's resistor, not the last one picked.
        std::vector<std::string> shown;
        if (answer.ok()) {
            const bool threeFigures = answer.ohms.digits().size() == 3;
            const int tolerance = permilleOf(answer.tolerancePercent);
            if (answer.ohms.digits().size() <= 3) {
                for (const std::string_view band :
                     colourBands(answer.ohms, threeFigures ? 3 : 2, tolerance))
                    shown.emplace_back(band);
                // Without a stated tolerance only two figures have a code: three bands.
                if (threeFigures && shown.size() != 5)
                    shown.clear();
            }
        }
        showBands(shown);
        shownCount_ = count->currentIndex() + 3;
        picked = blank_ ? std::vector<std::string>{} : shown;
    }
    drawing->setBands(picked);
    if (!answer.ok()) {
        results->clearLines();
        const std::string& why = answer.refusal.message;
        if (fromCode) {
            code.showError(why);
        } else {
            showRefusal(bandsError, QString::fromStdString(why),
                        {count, bands[0], bands[1], bands[2], bands[3], bands[4], bands[5]});
        }
        return;
    }
    results->showRows(markingRows(answer));
}

void MarkingPage::save(QSettings& settings) const {
    QStringList picked;
    for (int i = 0; i < count->currentIndex() + 3; ++i)
        picked << bands[static_cast<std::size_t>(i)]->currentText();
    settings.setValue(QStringLiteral("bands"), picked);
    settings.setValue(QStringLiteral("code"), code.edit->text());
}

void MarkingPage::restore(const QSettings& settings) {
    const QStringList picked = settings.value(QStringLiteral("bands")).toStringList();
    if (picked.size() >= 3 && picked.size() <= 6) {
        count->setCurrentIndex(static_cast<int>(picked.size()) - 3);
        for (qsizetype i = 0; i < picked.size(); ++i) {
            QComboBox* list = bands[static_cast<std::size_t>(i)];
            const int index = list->findText(picked[i]);
            if (index >= 0)
                list->setCurrentIndex(index);
        }
    }
    code.edit->setText(settings.value(QStringLiteral("code")).toString());
}

} // namespace zel::tools
