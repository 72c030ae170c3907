// SPDX-License-Identifier: MIT
// Read marking: colour bands picked band by band, or a printed code → value, tolerance and
// tempco, as --decode; the drawing follows every pick. One resistor at a time: a typed code
// shows its own bands in the lists (none when bands cannot mark it), and another count of bands
// keeps the value where that count can mark it.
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
    // The lists set to `names`, `names.size()` bands; all lists blank when there are none.
    void showBands(const std::vector<std::string>& names);
    // The bands the picks become in `count` bands: the value to the figures that count has, the
    // tolerance and tempco bands where both counts have them; empty when the picks read nothing
    // or the value has no code in that count.
    std::vector<std::string> carried(int count) const;
    int shownCount_ = 4;
    int offered_ = 0; // the count of bands whose colours the lists hold
    void answer();
    std::array<QLabel*, 6> bandLabels_{};
    bool filling_ = false;
    bool blank_ = false; // the lists show no bands: a code they cannot mark
};

} // namespace zel::tools
