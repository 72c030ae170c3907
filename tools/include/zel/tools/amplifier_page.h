// SPDX-License-Identifier: MIT
// Amplifier: an op-amp's gain, non-inverting or inverting, parts from a series or a stock,
// their tolerance and drift, and a bound on the worst case → R1 (the feedback part), R2, the
// gain with its deviation and worst case, as --gain; the next best pairs as --top lists them;
// drawn as a schematic of the op-amp with its two parts. One search a change, off the window's
// thread.
#pragma once

#include <array>
#include <utility>

#include <QCheckBox>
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

class AmplifierPage : public QWidget {
public:
    explicit AmplifierPage(QWidget* parent);

    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);
    bool searching() const { return runner_.busy(); }

    Field gain;
    QCheckBox* inverting;
    PartsSource source;
    Field exclude, tolerance, tempco, temperature, within;
    ResultTable* results;
    ResultTable* alternatives; // the --top list
    AmplifierDrawing* drawing;
    BusySign* busy;
    QLabel* fault; // a search that failed, in one line
    int searches() const { return searches_; }

private:
    void answer();
    void showRefusal(const answers::Refusal& refusal);
    const Field* fieldOf(answers::Input input) const;
    // The options' fields with their option and their key in the settings.
    struct Option {
        const Field* field;
        const char* option;
        const char* key;
    };
    std::array<Option, 6> options() const;
    static constexpr int kAlternatives = 5;
    int searches_ = 0;
    SearchRunner runner_;
};

} // namespace zel::tools
