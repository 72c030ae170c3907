// SPDX-License-Identifier: MIT
#include "zel/tools/marking_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"
#include "zel/tools/answer_rows.h"
#include "zel/tools/command.h"

namespace zel::tools {
namespace {

constexpr std::array<const char*, 4> kFourBands = {"yellow", "violet", "red", "gold"};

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
    layout->addStretch();
    orderTabs(
        {count, bands[0], bands[1], bands[2], bands[3], bands[4], bands[5], code.edit, results});
    results->setCommand([this] { return cliCommand(arguments()); });
    offerColours();
    for (std::size_t i = 0; i < kFourBands.size(); ++i)
        bands[i]->setCurrentText(QString::fromLatin1(kFourBands[i]));
    connect(count, &QComboBox::currentIndexChanged, this, [this] {
        offerColours();
        code.edit->clear();
        answer();
    });
    connect(code.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    answer();
}

void MarkingPage::offerColours() {
    filling_ = true;
    const int n = count->currentIndex() + 3;
    const int icon = fontMetrics().height();
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        QComboBox* list = bands[static_cast<std::size_t>(i)];
        const QString kept = list->currentText();
        list->clear();
        for (const std::string_view name : bandColours(n, i))
            list->addItem(swatch(name, icon),
                          QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        const int index = list->findText(kept);
        list->setCurrentIndex(index >= 0 ? index : 0);
        list->setVisible(i < n);
        bandLabels_[static_cast<std::size_t>(i)]->setVisible(i < n);
    }
    filling_ = false;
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
    return optionWords(QStringLiteral("--decode"), marking());
}

void MarkingPage::answer() {
    // An answer goes over the last one, so that only the cells that change are painted again.
    code.clearError();
    bandsError->clear();
    bandsError->hide();
    const bool fromCode = !code.edit->text().isEmpty();
    const std::string text = marking().toStdString();
    std::vector<std::string> picked;
    if (!fromCode)
        for (int i = 0; i < count->currentIndex() + 3; ++i)
            picked.push_back(bands[static_cast<std::size_t>(i)]->currentText().toStdString());
    drawing->setBands(picked);
    const answers::MarkingAnswer answer = answers::decodeAnswer(text);
    if (!answer.ok()) {
        results->clearLines();
        const std::string& why = answer.refusal.message;
        if (fromCode) {
            code.showError(why);
        } else {
            bandsError->setText(QString::fromStdString(why));
            bandsError->show();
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
