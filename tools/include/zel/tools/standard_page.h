// SPDX-License-Identifier: MIT
// Standard value: a resistance and a series → the nearest, the next below and above with their
// deviations, the nearest value's colour bands drawn, and its SMD codes, as --nearest; beside
// them the nearest value of every series.
#pragma once

#include <memory>
#include <vector>

#include <QComboBox>
#include <QSettings>
#include <QWidget>

#include "zel/resistors/nearest.h"
#include "zel/tools/drawings.h"
#include "zel/tools/field.h"
#include "zel/tools/result_table.h"

namespace zel::tools {

class StandardPage : public QWidget {
public:
    explicit StandardPage(QWidget* parent);

    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);

    Field value;
    QComboBox* series;
    ResultTable* results;
    ResultTable* smd;
    ResultTable* everySeries; // E3 … E192, a row each
    ResistorDrawing* drawing;

private:
    void answer();
    std::vector<StandardSeries> decades_; // of res::eSeries(), made once
};

} // namespace zel::tools
