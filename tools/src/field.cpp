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

void showRefusal(QLabel* error, const QString& why, std::initializer_list<QWidget*> inputs) {
    error->setText(why);
    // Said with the input when it has the focus, and when it changes while it has.
    for (QWidget* input : inputs)
        input->setAccessibleDescription(why);
    error->show();
}

void clearRefusal(QLabel* error, std::initializer_list<QWidget*> inputs) {
    error->clear();
    for (QWidget* input : inputs)
        input->setAccessibleDescription(QString());
    error->hide();
}

void Field::showError(const std::string& why) const {
    showRefusal(error, QString::fromStdString(why), {edit});
}

void Field::clearError() const {
    clearRefusal(error, {edit});
}

QLabel* addErrorLabel(QGridLayout* grid, int row, int column, const QString& name,
                      QWidget* parent) {
    auto* error = new QLabel(parent);
    error->setObjectName(name + QStringLiteral(" error"));
    error->setAccessibleDescription(name + QStringLiteral(" error")); // its name: its words
    error->setWordWrap(true);
    error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A red that reads on the theme's background, light or dark.
    QPalette palette = error->palette();
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0, 0x20));
    error->setPalette(palette);
    error->hide();
    grid->addWidget(error, row, column, 1, -1);
    // The words reach a reader through the input they concern: no stop of their own.
    error->setFocusPolicy(Qt::ClickFocus);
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
