// SPDX-License-Identifier: MIT
// The tables of standard-value and marking cases shared by the library's and the command line's
// tests: tests/data/nearest.tsv, notations.tsv, bands.tsv and markings.tsv. Lines starting with
// '#' are comments; every other line is one case, its columns separated by tabs (a column may be
// empty).
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text.h"

namespace zel::test {

struct TableRow {
    std::string where; // "nearest.tsv:12", for messages
    std::vector<std::string> columns;
};

// The rows of the table `name`, each with `minColumns` to `maxColumns` columns.
inline std::vector<TableRow> loadTable(const std::string& name, std::size_t minColumns,
                                       std::size_t maxColumns) {
    const std::string path = std::string(ZEL_TEST_DATA) + "/" + name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<TableRow> rows;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text.starts_with('#'))
            continue;
        TableRow row{name + ":" + std::to_string(n), splitTabs(text)};
        if (row.columns.size() < minColumns || row.columns.size() > maxColumns)
            throw std::runtime_error(row.where + ": wrong number of columns");
        rows.push_back(std::move(row));
    }
    return rows;
}

// The answer a nearest.tsv row expects, as the program prints it:
// SERIES VALUE, OHMS SHORT DEVIATION for Nearest, Below and Above, then BANDS and the three SMD
// codes (each may be empty).
inline std::string expectedNearestAnswer(const TableRow& row) {
    const auto& c = row.columns;
    std::string text;
    const char* const labels[] = {"Nearest", "Below", "Above"};
    for (int i = 0; i < 3; ++i)
        text += std::string(labels[i]) + "\t" + c[2 + 3 * i] + "\t" + c[3 + 3 * i] + "\t" +
                c[4 + 3 * i] + "\n";
    if (!c[11].empty())
        text += "Bands\t" + c[11] + "\n";
    const char* const codes[] = {"3-character", "4-character", "EIA-96"};
    for (int i = 0; i < 3; ++i)
        if (!c[12 + i].empty())
            text += std::string(codes[i]) + "\t" + c[12 + i] + "\n";
    return text;
}

// The answer a markings.tsv row that is read expects, as the program prints it:
// MARKING, then OHMS SHORT TOLERANCE TEMPCO (the last two may be empty).
inline std::string expectedDecodeAnswer(const TableRow& row) {
    const auto& c = row.columns;
    std::string text = "Value\t" + c[1] + "\t" + c[2] + "\n";
    if (!c[3].empty())
        text += "Tolerance\t" + c[3] + "\n";
    if (!c[4].empty())
        text += "Tempco\t" + c[4] + "\n";
    return text;
}

} // namespace zel::test
