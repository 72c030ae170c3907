// SPDX-License-Identifier: MIT
// Read marking: colour bands picked band by band, or a printed code → value, tolerance and
// tempco, as --decode; the drawing follows every pick.
#pragma once

#include <array>

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QWidget>

#include "zel/tools/drawings.h"
#include "zel/tools/field.h"
#include "zel/tools/result_table.h"

namespace zel::tools {

class MarkingPage : public QWidget {
public:
    explicit MarkingPage(QWidget* parent);

    // The marking the answer is for: the code when one is typed, else the bands picked.
    QString marking() const;
    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);

    QComboBox* count; // 3 to 6 bands
    std::array<QComboBox*, 6> bands;
    QLabel* bandsError;
    Field code;
    ResultTable* results;
    ResistorDrawing* drawing;

private:
    // Offers at each place the colours that may stand there, keeping the picks that still may.
    void offerColours();
    void answer();
    std::array<QLabel*, 6> bandLabels_{};
    bool filling_ = false;
};

} // namespace zel::tools
