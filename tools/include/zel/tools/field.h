// SPDX-License-Identifier: MIT
// A labelled entry with the reason under it when what it holds cannot be read: no box pops up,
// the words stay there until the text is fixed.
#pragma once

#include <initializer_list>
#include <string>

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>

namespace zel::tools {

struct Field {
    QLabel* label;
    QLineEdit* edit;
    QLabel* error;

    std::string text() const { return edit->text().toStdString(); }
    // The reason under the entry, and the entry's accessible description.
    void showError(const std::string& why) const;
    void clearError() const;
};

// The label in column 0 of `row`, the entry in column 1, the error under the entry (row + 1).
// `label` carries its mnemonic ("&Value"); the entry is named by it without the ampersand.
Field addField(QGridLayout* grid, int row, const QString& label, QWidget* parent);

// A list at `row`: its label in column 0, the list in column 1, named by the label without its
// ampersand.
void addList(QGridLayout* grid, int row, const QString& label, QComboBox* list, QWidget* parent);

// The contrast of two colours as the web's accessibility guidelines reckon it, from their
// relative luminance: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour of a refusal on `palette`: a red that stands out from the window's background by at
// least 4.5 to 1, lighter on a dark background and darker on a light one, as its text is; the
// text colour itself where no red can.
QColor refusalColour(const QPalette& palette);

// A hidden label at `row`, from `column` to the grid's end, for why an input cannot be used,
// in the refusal colour of its palette, kept when the palette or the style sheet changes.
QLabel* addErrorLabel(QGridLayout* grid, int row, int column, const QString& name, QWidget* parent);

// Shows `why` in `error` and makes it the accessible description of `inputs`, the inputs it
// concerns; clearRefusal hides it and clears their descriptions.
void showRefusal(QLabel* error, const QString& why, std::initializer_list<QWidget*> inputs);
void clearRefusal(QLabel* error, std::initializer_list<QWidget*> inputs);

// Tab goes through `widgets` in this order, the page's reading order.
void orderTabs(std::initializer_list<QWidget*> widgets);

// The text of a mnemonic label without its ampersand: "&Value" is "Value".
QString plainLabel(const QString& label);

} // namespace zel::tools
