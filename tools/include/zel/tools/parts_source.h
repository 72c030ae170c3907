// SPDX-License-Identifier: MIT
// Where a network's or a divider's parts come from, as the command line's --series, --range and
// --stock choose them: the values of a series within a range, or a stock file picked with a
// file dialog.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStringList>

#include "zel/answers/parts.h"

namespace zel::tools {

class PartsSource {
public:
    // Rows of `layout`: the series and its range, then the stock file; the range's placeholder
    // shows the tool's default. Calls `changed` on every change.
    PartsSource(std::string_view defaultRange, QWidget* parent, std::function<void()> changed);

    // The choice as a search keeps it while it runs: the series' name and range, or the
    // stock as read.
    struct Texts {
        std::string series;
        std::optional<std::string> range;
        std::shared_ptr<const answers::Stock> stock;
        answers::PartsChoice choice() const;
    };
    // The stock file is read here, once after each change of its name (or of the choice).
    Texts texts();
    int stockReads() const { return stockReads_; } // how often the stock was read
    // The same as zelcalc-cli's options.
    QStringList arguments() const;

    void showError(const std::string& why) const;
    void showError(const answers::Refusal& refusal) const { showError(refusal.message); }
    void clearError() const;

    void save(QSettings& settings) const;
    void restore(const QSettings& settings);

    QGridLayout* layout; // for the page's layout to take
    QRadioButton* fromSeries;
    QComboBox* series;
    QLineEdit* range;
    QRadioButton* fromStock;
    QLineEdit* stock;
    QPushButton* browse;
    QLabel* error;

private:
    void choose();
    void browseStock();

    QWidget* parent_;
    std::function<void()> changed_;
    std::shared_ptr<const answers::Stock> stock_; // as last read; none: to be read
    int stockReads_ = 0;
};

// A series list of E3 … E192 with E96 picked.
void fillSeries(QComboBox* list);

} // namespace zel::tools
