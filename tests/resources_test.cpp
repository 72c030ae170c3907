// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "zel/resources/program.h"
#include "zel/resources/series.h"

namespace {

using namespace zel::res;

// Each value is the E96 formula's mantissa 10^(k/96), rounded to two decimals.
TEST(StringTable, HoldsTheE96DecadeAtIdentifiers6To101) {
    // The size is asserted first because the fixed indexes below, such as 48, depend on it.
    const auto strings = e96Strings();
    ASSERT_EQ(strings.size(), 96u);
    for (unsigned k = 0; k < strings.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(strings[k].id, kFirstE96String + k);
        char expected[8];
        // The value is rounded before it is printed, so the format only writes out two decimals.
        // For k = 48 the formula gives 3.1623 and the text is 3.16. Eight bytes hold the four
        // characters and the terminator.
        std::snprintf(expected, sizeof expected, "%.2f",
                      std::round(std::pow(10.0, k / 96.0) * 100) / 100);
        EXPECT_EQ(strings[k].text, expected);
    }
    EXPECT_EQ(strings.front().text, "1.00");
    EXPECT_EQ(strings[48].text, "3.16");
    EXPECT_EQ(strings.back().text, "9.76");
}

// Identifiers 6 to 101 are exactly 96 numbers, so the count and both ends together leave no room
// for an extra string before, after or in addition to the E96 values.
TEST(StringTable, TheProgramHasNoOtherStrings) {
    const auto strings = program().strings;
    ASSERT_EQ(strings.size(), 96u);
    EXPECT_EQ(strings.front().id, 6u);
    EXPECT_EQ(strings.back().id, 101u);
}

TEST(Series, TheE96SeriesIsTheStringTable) {
    const Series* e96 = findSeries("E96");
    ASSERT_NE(e96, nullptr);
    const auto strings = e96Strings();
    // Equal sizes are asserted before the loop, which indexes both lists with the same k.
    ASSERT_EQ(e96->values.size(), strings.size());
    for (std::size_t k = 0; k < strings.size(); ++k)
        EXPECT_EQ(e96->values[k], strings[k].text) << k;
}

// The published decades are the formula's values 10^(k/n), rounded to the series' figures,
// except where IEC 60063 departs from it: eight places in E24 (and so in E12, E6, E3) and one in
// E192. Any other difference is a typing error.
TEST(Series, AreTheFormulaExceptWhereThePublishedTablesDepartFromIt) {
    // Maps the text the formula gives to the published one, for each series. A series without
    // departures still needs its empty entry, because at() below throws for a missing name.
    const std::map<std::string_view, std::map<std::string, std::string>> departures = {
        {"E3", {{"4.6", "4.7"}}},
        {"E6", {{"3.2", "3.3"}, {"4.6", "4.7"}}},
        {"E12", {{"2.6", "2.7"}, {"3.2", "3.3"}, {"3.8", "3.9"}, {"4.6", "4.7"}, {"8.3", "8.2"}}},
        {"E24",
         {{"2.6", "2.7"},
          {"2.9", "3.0"},
          {"3.2", "3.3"},
          {"3.5", "3.6"},
          {"3.8", "3.9"},
          {"4.2", "4.3"},
          {"4.6", "4.7"},
          {"8.3", "8.2"}}},
        {"E48", {}},
        {"E96", {}},
        {"E192", {{"9.19", "9.20"}}},
    };
    const auto series = eSeries();
    ASSERT_EQ(series.size(), departures.size());
    for (const Series& s : series) {
        SCOPED_TRACE(std::string(s.name));
        const auto& departs = departures.at(s.name);
        const std::size_t n = s.values.size();
        // The name has to agree with the number of values, so a value dropped from or added to a
        // decade shows up here.
        EXPECT_EQ(std::string(1, 'E').append(std::to_string(n)), s.name);
        EXPECT_EQ(s.figures, n <= 24 ? 2 : 3);
        for (std::size_t k = 0; k < n; ++k) {
            // Values lie between 1 and 10 and have one digit before the point, so the remaining
            // figures are decimals.
            const int decimals = s.figures - 1;
            const double scale = std::pow(10.0, decimals);
            char formula[8];
            std::snprintf(formula, sizeof formula, "%.*f", decimals,
                          std::round(std::pow(10.0, double(k) / double(n)) * scale) / scale);
            const auto departure = departs.find(formula);
            // For E24 and k = 10 the formula gives 2.6, which the map turns into the published
            // 2.7. Text without an entry must match as it is.
            EXPECT_EQ(s.values[k], departure == departs.end() ? formula : departure->second) << k;
        }
    }
}

// Starts at the first value and takes each step-th one: E24 with step 8 leaves 1.0, 2.2 and 4.7,
// which is E3. The two-figure series are checked against E24 and the three-figure ones against
// E192.
TEST(Series, ShorterSeriesAreEveryFewValuesOfLongerOnes) {
    const auto every = [](std::string_view name, std::size_t step) {
        std::vector<std::string_view> values;
        const auto all = findSeries(name)->values;
        for (std::size_t k = 0; k < all.size(); k += step)
            values.push_back(all[k]);
        return values;
    };
    // Copies the values into a vector because std::span has no equality operator.
    const auto of = [](std::string_view name) {
        const auto values = findSeries(name)->values;
        return std::vector<std::string_view>(values.begin(), values.end());
    };
    EXPECT_EQ(of("E12"), every("E24", 2));
    EXPECT_EQ(of("E6"), every("E24", 4));
    EXPECT_EQ(of("E3"), every("E24", 8));
    EXPECT_EQ(of("E96"), every("E192", 2));
    EXPECT_EQ(of("E48"), every("E192", 4));
}

TEST(Series, AreFoundByNameInEitherCase) {
    // Compares pointers, so both spellings must lead to the same table entry and not merely to
    // equal values.
    EXPECT_EQ(findSeries("E24"), findSeries("e24"));
    EXPECT_EQ(findSeries("e192")->name, "E192");
    EXPECT_EQ(findSeries("E3")->values.size(), 3u);
    // The whole name must match: surrounding spaces, a missing or doubled E, and a known name with
    // a digit added, as in E1920, all find nothing.
    for (const char* name : {"", "E", "E5", "E24 ", " E24", "E1920", "EE24", "24"})
        EXPECT_EQ(findSeries(name), nullptr) << name;
}

} // namespace
