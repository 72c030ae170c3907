// SPDX-License-Identifier: MIT
// Network: a target and up to four parts from a series or a stock, optionally their tolerance
// → the nearest network of each count of parts, as --combine; the selected line drawn as a
// schematic. The search runs off the window's thread.
#pragma once

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QWidget>

#include "zel/answers/networks.h"
#include "zel/resistors/networks.h"
#include "zel/tools/busy_sign.h"
#include "zel/tools/drawings.h"
#include "zel/tools/field.h"
#include "zel/tools/parts_source.h"
#include "zel/tools/result_table.h"
#include "zel/tools/search_runner.h"

namespace zel::tools {

class NetworkPage : public QWidget {
public:
    explicit NetworkPage(QWidget* parent);

    QStringList arguments() const; // of zelcalc-cli
    void save(QSettings& settings) const;
    void restore(const QSettings& settings);
    bool searching() const { return runner_.busy(); }

    Field target;
    QComboBox* parts; // 1 to 4
    PartsSource source;
    Field tolerance;  // MIN and MAX of each network when given
    QCheckBox* every; // a line for each count, also after an exact one
    ResultTable* results;
    NetworkDrawing* drawing;
    BusySign* busy;
    QLabel* fault; // a search that failed, in one line

private:
    void answer();
    void showRefusal(const answers::Refusal& refusal);
    void drawSelected();
    std::vector<answers::CombinedNetwork> networks_; // of the lines shown
    // The last search's parts and pair table; only the runner's thread touches it.
    std::shared_ptr<answers::SearchCache> cache_ = std::make_shared<answers::SearchCache>();
    SearchRunner runner_;
};

} // namespace zel::tools
