// SPDX-License-Identifier: MIT
#include "zel/tools/field.h"

#include <QPalette>

namespace zel::tools {

QString plainLabel(const QString& label) {
    QString text = label;
    return text.remove(QLatin1Char('&'));
}

void orderTabs(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void Field::showError(const std::string& why) const {
    error->setText(QString::fromStdString(why));
    error->show();
}

void Field::clearError() const {
    error->clear();
    error->hide();
}

QLabel* addErrorLabel(QGridLayout* grid, int row, int column, const QString& name,
                      QWidget* parent) {
    auto* error = new QLabel(parent);
    error->setObjectName(name + QStringLiteral(" error"));
    error->setAccessibleName(name + QStringLiteral(" error"));
    error->setWordWrap(true);
    error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A red that reads on the theme's background, light or dark.
    QPalette palette = error->palette();
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0, 0x20));
    error->setPalette(palette);
    error->hide();
    grid->addWidget(error, row, column, 1, -1);
    return error;
}

void addList(QGridLayout* grid, int row, const QString& label, QComboBox* list, QWidget* parent) {
    const QString name = plainLabel(label);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(list);
    list->setObjectName(name);
    list->setAccessibleName(name);
    grid->addWidget(caption, row, 0);
    grid->addWidget(list, row, 1);
}

Field addField(QGridLayout* grid, int row, const QString& label, QWidget* parent) {
    const QString name = plainLabel(label);
    auto* caption = new QLabel(label, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(name);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1, 1, -1);
    return {caption, edit, addErrorLabel(grid, row + 1, 1, name, parent)};
}

} // namespace zel::tools
