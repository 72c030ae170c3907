// SPDX-License-Identifier: MIT
// The table of what the calculator shows after Calculate, shared by the engine's, the command
// line's and the dialog's tests: tests/data/results.tsv.
#pragma once

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text.h"

namespace zel::test {

struct GoldenRow {
    int line;
    std::array<std::string, 8> entered; // text, unit for Volts, Current, Resistance, Power
    std::array<std::string, 8> shown;
    std::string enteredLine() const;
    std::string shownLine() const;
};

inline std::string joinColumns(const std::array<std::string, 8>& columns) {
    std::string line = columns[0];
    for (std::size_t i = 1; i < columns.size(); ++i)
        line += "\t" + columns[i];
    return line;
}
inline std::string GoldenRow::enteredLine() const {
    return joinColumns(entered);
}
inline std::string GoldenRow::shownLine() const {
    return joinColumns(shown);
}

inline std::vector<GoldenRow> loadGolden() {
    std::ifstream in(ZEL_TEST_DATA "/results.tsv");
    if (!in)
        throw std::runtime_error("cannot open " ZEL_TEST_DATA "/results.tsv");
    std::vector<GoldenRow> rows;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#')
            continue;
        const auto columns = splitTabs(text);
        if (columns.size() != 16)
            throw std::runtime_error("results.tsv:" + std::to_string(n) + ": need 16 columns");
        GoldenRow row{n, {}, {}};
        for (std::size_t i = 0; i < 16; ++i)
            (i < 8 ? row.entered[i] : row.shown[i - 8]) = columns[i];
        rows.push_back(row);
    }
    return rows;
}

} // namespace zel::test
