// SPDX-License-Identifier: MIT
#include "zel/tools/divider_page.h"

#include <memory>

#include <QVBoxLayout>

#include "zel/answers/escape.h"
#include "zel/answers/networks.h"
#include "zel/answers/standard.h"
#include "zel/tools/command.h"

namespace zel::tools {

DividerPage::DividerPage(QWidget* parent)
    : QWidget(parent), source(answers::kDividerRange, this, [this] { answer(); }), results(nullptr),
      drawing(nullptr), busy(nullptr), runner_(this) {
    setAccessibleName(tr("Divider"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    vin = addField(grid, 0, tr("V&in"), this);
    vin.edit->setPlaceholderText(tr("5, 12 V"));
    vout = addField(grid, 2, tr("V&out"), this);
    vout.edit->setPlaceholderText(tr("3.3"));
    grid->addLayout(source.layout, 4, 0, 1, -1);
    results = new ResultTable(tr("Divider"), this);
    drawing = new DividerDrawing(this);
    busy = new BusySign(this);
    layout->addWidget(busy);
    layout->addWidget(results);
    layout->addWidget(drawing, 1);
    results->setCommand([this] { return cliCommand(arguments()); });
    connect(vin.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    connect(vout.edit, &QLineEdit::textChanged, this, [this] { answer(); });
    answer();
}

QStringList DividerPage::arguments() const {
    // VIN and VOUT are the option's two values, never attached: voltages are positive.
    return QStringList{QStringLiteral("--divider"), vin.edit->text(), vout.edit->text()}
           << source.arguments();
}

void DividerPage::answer() {
    results->clearLines();
    drawing->setDivider({}, {}, {}, {});
    vin.clearError();
    vout.clearError();
    source.clearError();
    const std::string in = vin.text(), out = vout.text();
    if (in.empty() || out.empty()) {
        runner_.cancel();
        busy->stop();
        return;
    }
    busy->start();
    runner_.start([this, in, out, choice = source.texts()] {
        auto answer = std::make_shared<answers::DividerAnswer>(
            answers::dividerAnswer(in, out, choice.choice()));
        return [this, in, out, answer] {
            busy->stop();
            if (!answer->ok()) {
                const std::string& why = answer->refusal.message;
                if (why.starts_with(answers::quoted(in)))
                    vin.showError(why);
                else if (why.starts_with(answers::quoted(out)) ||
                         why.starts_with("a divider's output"))
                    vout.showError(why);
                else
                    source.showError(why);
                return;
            }
            results->showLines(answer->lines);
            drawing->setDivider(QString::fromStdString(answers::shortText(answer->divider.r1)),
                                QString::fromStdString(answers::shortText(answer->divider.r2)),
                                QString::fromStdString(in), QString::fromStdString(out));
        };
    });
}

void DividerPage::save(QSettings& settings) const {
    settings.setValue(QStringLiteral("vin"), vin.edit->text());
    settings.setValue(QStringLiteral("vout"), vout.edit->text());
    source.save(settings);
}

void DividerPage::restore(const QSettings& settings) {
    source.restore(settings);
    vin.edit->setText(settings.value(QStringLiteral("vin")).toString());
    vout.edit->setText(settings.value(QStringLiteral("vout")).toString());
}

} // namespace zel::tools
