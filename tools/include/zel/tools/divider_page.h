// SPDX-License-Identifier: MIT
// Divider: an input and a wanted output voltage, parts from a series or a stock → R1, R2, the
// output with its deviation and the current, as --divider; drawn with its values. The search
// runs off the window's thread.
#pragma once

#include <QSettings>
#include <QWidget>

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
    ResultTable* results;
    DividerDrawing* drawing;
    BusySign* busy;

private:
    void answer();
    SearchRunner runner_;
};

} // namespace zel::tools
