// SPDX-License-Identifier: MIT
// LED: a supply, the LEDs' forward voltage (typical values per colour offered), their count in
// series and the current → the series resistor of a series, the current it gives, its power
// and rating; as --led.
#pragma once

#include <QComboBox>
#include <QSettings>
#include <QWidget>

#include "zel/tools/field.h"
#include "zel/tools/result_table.h"

namespace zel::tools {

class LedPage : public QWidget {
public:
    explicit LedPage(QWidget* parent);

    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);

    Field supply, forward, count, current;
    QComboBox* typical; // typical forward voltages by colour; picking one fills the field
    QComboBox* series;
    ResultTable* results;
    QLabel* fault; // an answer that failed, in one line

private:
    void answer();
};

} // namespace zel::tools
