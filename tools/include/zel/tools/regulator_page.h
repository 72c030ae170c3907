// SPDX-License-Identifier: MIT
// Regulator: the output and the reference of an adjustable regulator, a feedback or an adjust
// pin with its current, parts from a series or a stock, their tolerance and drift, the
// reference's tolerance, a window on the current through R1 and a bound on the worst case →
// R1, R2, the output with its deviation and worst case, the current and each part's power, as
// --regulator; the next best pairs as --top lists them; drawn as a schematic with its pin. One
// search a change, off the window's thread.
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

class RegulatorPage : public QWidget {
public:
    explicit RegulatorPage(QWidget* parent);

    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);
    bool searching() const { return runner_.busy(); }

    Field vout, vref;
    QCheckBox* adjustPin;
    Field pinCurrent;
    PartsSource source;
    Field exclude, tolerance, vrefTolerance, current, tempco, temperature, within;
    ResultTable* results;
    ResultTable* alternatives; // the --top list
    RegulatorDrawing* drawing;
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
    std::array<Option, 9> options() const;
    static constexpr int kAlternatives = 5;
    int searches_ = 0;
    SearchRunner runner_;
};

} // namespace zel::tools
