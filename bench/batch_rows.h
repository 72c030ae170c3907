// SPDX-License-Identifier: MIT
// The benchmarks' batch rows: two known entries a row, every pair and unit, numbers as people
// type them; the same rows for every run, so that figures compare. Free of the project's code,
// so that make_rows, which shares the unit tables, can still be built alone.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace zel::bench {

// The unit labels of Volts, Current, Resistance and Power, and the six pairs of known
// quantities.
inline constexpr const char* kUnits[4][7] = {
    {"KV", "V", "mV", "µV"},
    {"A", "mA", "µA", "nA"},
    {"x10E0", "x10E1", "x10E2", "x10E3(K)", "x10E4", "x10E5", "x10E6(M)"},
    {"KW", "W", "mW", "µW"}};
inline constexpr int kUnitCount[4] = {4, 4, 7, 4};
inline constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

inline std::string makeRows(long rows) {
    std::mt19937 random(1);
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * 40);
    char number[32];
    for (long r = 0; r < rows; ++r) {
        const int* pair = kPairs[random() % 6];
        for (int q = 0; q < 4; ++q) {
            if (q)
                text += '\t';
            if (q == pair[0] || q == pair[1]) {
                std::snprintf(number, sizeof number, random() % 2 ? "%.3g" : "%.5g",
                              (random() % 100000 + 1) / 100.0);
                text += number;
            }
            text += '\t';
            text += kUnits[q][random() % kUnitCount[q]];
        }
        text += '\n';
    }
    return text;
}

} // namespace zel::bench
