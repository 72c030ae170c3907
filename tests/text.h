// SPDX-License-Identifier: MIT
// Cutting the tests' tables and the programs' output into lines and tab-separated columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zel::test {

// The columns of `line`, split at every tab; an empty column stays, so "a\t\tb" has three.
inline std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> columns;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        columns.emplace_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return columns;
        start = tab + 1;
    }
}

// The lines of `text`, without their newlines; a final line without one still counts.
inline std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace zel::test
