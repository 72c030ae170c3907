// SPDX-License-Identifier: MIT
// Parts list: a parts list (a KiCad BOM, or any stock file) checked against the drawer, a line
// for each resistor value, as --bom; the files picked with a file dialog.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

#include "zel/tools/field.h"
#include "zel/tools/result_table.h"
#include "zel/tools/search_runner.h"

namespace zel::tools {

class PartsListPage : public QWidget {
public:
    explicit PartsListPage(QWidget* parent);
    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);
    bool searching() const { return runner_.busy(); }

    QLineEdit* list;
    QPushButton* browseList;
    QLineEdit* drawer;
    QPushButton* browseDrawer;
    QComboBox* parts;
    Field within;
    ResultTable* results;
    QLabel* note;  // rows skipped, in one line
    QLabel* fault; // why there is no answer, in one line

private:
    void answer();
    SearchRunner runner_;
};

} // namespace zel::tools
