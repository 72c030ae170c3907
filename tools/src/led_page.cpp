// SPDX-License-Identifier: MIT
#include "zel/tools/led_page.h"

#include <QVBoxLayout>

#include "zel/tools/command.h"

namespace zel::tools {

LedPage::LedPage(QWidget* parent)
    : QWidget(parent), colour(new QComboBox(this)),
      results(new ResultTable(tr("LED resistor"), this)) {
    setAccessibleName(tr("LED"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    supply = addField(grid, 0, tr("&Supply"), this);
    forward = addField(grid, 2, tr("&Forward voltage"), this);
    count = addField(grid, 4, tr("&LEDs in series"), this);
    current = addField(grid, 6, tr("C&urrent"), this);
    layout->addWidget(results);
    layout->addStretch();
    results->setCommand([this] { return cliCommand(arguments()); });
    answer();
}

QStringList LedPage::arguments() const {
    return {};
}

void LedPage::answer() {}

void LedPage::save(QSettings&) const {}

void LedPage::restore(const QSettings&) {}

} // namespace zel::tools
