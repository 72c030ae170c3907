// SPDX-License-Identifier: MIT
// Where a network's or a divider's parts come from, as the command line's --series, --range and
// --stock choose them: the values of a series within a range, or a stock file picked with a
// file dialog.
#pragma once

#include <functional>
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

#include "zel/answers/networks.h"

namespace zel::tools {

class PartsSource {
public:
    // Rows of `layout`: the series and its range, then the stock file; the range's placeholder
    // shows the tool's default. Calls `changed` on every change.
    PartsSource(std::string_view defaultRange, QWidget* parent, std::function<void()> changed);

    // The choice's texts, which a search keeps while it runs.
    struct Texts {
        std::string series;
        std::optional<std::string> range, stock;
        answers::PartsChoice choice() const;
    };
    Texts texts() const;
    // The same as zelcalc-cli's options.
    QStringList arguments() const;

    void showError(const std::string& why) const;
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
};

// A series list of E3 … E192 with E96 picked.
void fillSeries(QComboBox* list);

} // namespace zel::tools
