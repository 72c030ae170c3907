// SPDX-License-Identifier: MIT
// Divider: an input and a wanted output voltage, parts from a series or a stock (less those
// excluded), their tolerance and drift, a load and its tolerance, a window on the current and a
// bound on the worst case → R1, R2, the output with its deviation and worst case, the current
// and each part's power and rating, as --divider; the next best pairs (one an output) as --top
// lists them; drawn with its values. One search a change, off the window's thread:
// the pair to use is the first of the pairs ranked.
#pragma once

#include <array>
#include <utility>

#include <QSettings>
#include <QWidget>

#include "zel/answers/divider.h"
#include "zel/tools/busy_sign.h"
#include "zel/tools/drawings.h"
#include "zel/tools/field.h"
#include "zel/tools/parts_source.h"
#include "zel/tools/result_table.h"
#include "zel/tools/search_runner.h"

namespace zel::tools {

class DividerPage : public QWidget {
public:
    explicit DividerPage(QWidget* parent);

    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);
    bool searching() const { return runner_.busy(); }

    Field vin, vout;
    PartsSource source;
    Field tolerance, vinTolerance, load, within;
    Field exclude, loadTolerance, current, tempco, temperature;
    ResultTable* results;
    ResultTable* alternatives; // the --top list
    DividerDrawing* drawing;
    BusySign* busy;
    QLabel* fault;                             // a search that failed, in one line
    int searches() const { return searches_; } // started, one per change

private:
    void answer();
    void showRefusal(const answers::Refusal& refusal);
    const Field* fieldOf(answers::Input input) const;
    QStringList optionArguments() const;
    // The fields with their keys in the settings, the voltages last.
    std::array<std::pair<const Field*, const char*>, 11> keyedFields() const;
    static constexpr int kAlternatives = 5;
    int searches_ = 0;
    SearchRunner runner_;
};

} // namespace zel::tools
