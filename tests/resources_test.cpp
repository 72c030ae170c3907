#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "zel/resources/program.h"

namespace {

using namespace zel::res;

// Each value is the E96 formula's mantissa 10^(k/96), rounded to two decimals.
TEST(StringTable, HoldsTheE96DecadeAtIdentifiers6To101) {
    const auto strings = e96Strings();
    ASSERT_EQ(strings.size(), 96u);
    for (unsigned k = 0; k < strings.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(strings[k].id, kFirstE96String + k);
        char expected[8];
        std::snprintf(expected, sizeof expected, "%.2f",
                      std::round(std::pow(10.0, k / 96.0) * 100) / 100);
        EXPECT_EQ(strings[k].text, expected);
    }
    EXPECT_EQ(strings.front().text, "1.00");
    EXPECT_EQ(strings[48].text, "3.16");
    EXPECT_EQ(strings.back().text, "9.76");
}

TEST(StringTable, TheProgramHasNoOtherStrings) {
    const auto strings = program().strings;
    ASSERT_EQ(strings.size(), 96u);
    EXPECT_EQ(strings.front().id, 6u);
    EXPECT_EQ(strings.back().id, 101u);
}

} // namespace
