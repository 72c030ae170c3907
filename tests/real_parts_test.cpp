// SPDX-License-Identifier: MIT
// The library of the tools for real parts: the ranked divider search and the reading of a
// written network.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "zel/resistors/divider_design.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/expression.h"
#include "zel/resistors/parts.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;

// The ranked search at its first place is the nearest divider, on random queries.
TEST(RealDivider, FirstOfTheRankedSearchIsTheNearest) {
    std::mt19937_64 random(25);
    const auto& series = res::eSeries();
    for (int i = 0; i < 200; ++i) {
        const res::Series& s = series[random() % series.size()];
        const std::vector<Decimal> parts =
            seriesParts({s.values, s.figures, s.tolerancePermille},
                        {Decimal("1", 1 + static_cast<std::int64_t>(random() % 3)),
                         Decimal("1", 4 + static_cast<std::int64_t>(random() % 3))},
                        kMaxParts);
        const Decimal vin = Decimal::fromInteger(1 + random() % 50000, -3);
        const Decimal vout =
            Decimal::fromInteger(1 + random() % (vin.wholeUnits(-3).value() - 1), -3);
        SCOPED_TRACE(std::string(s.name) + " " + vin.text() + " " + vout.text());
        DividerQuery query{vin, vout, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3};
        const DividerDesign design = designDivider(parts, query);
        const Divider nearest = nearestDivider(parts, vin, vout);
        ASSERT_FALSE(design.pairs.empty());
        EXPECT_EQ(design.pairs[0].r1, nearest.r1);
        EXPECT_EQ(design.pairs[0].r2, nearest.r2);
    }
}

TEST(Eval, ReadsWhatPeopleWriteAndNamesWhereItIsWrong) {
    const struct {
        const char* text;
        const char* value; // or the reason after "TEXT is not a network: "
    } cases[] = {
        {"4.7k | 10k", "3197.28"},
        {"4,7k | 10k", "3197.28"},
        {"4.7k | (1k + 2k2)", "1903.8"},
        {"((1k))", "1000"},
        {"1e+3 + 1e3", "2000"},
        {"4.7 k + 330 ohm", "5030"},
        {"1k + 2k | 3k", "'+' at position 4 and '|' at position 9 are joined without "
                         "parentheses; write them, as in \"1k + (2k2 | 4k7)\""},
        {"(1k + 2k", "the '(' at position 1 is not closed"},
        {"1k + 2k)", "a ')' at position 8 closes no '('"},
        {"", "a part is missing at position 1"},
        {"1k +", "a part is missing at position 5"},
        {"Ω1 | ()", "at position 1, \"Ω1\" is not a resistance: write a number of "
                    "ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by \u2126 or ohm"},
        {"1k | ()", "a part is missing at position 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionValue v = evaluateNetwork(c.text);
        if (v.ok())
            EXPECT_EQ(roundSignificant(v.ohms, 6).text(), c.value);
        else
            EXPECT_EQ(v.refusal, "\"" + std::string(c.text) + "\" is not a network: " + c.value);
    }
    std::string many = "1";
    for (std::size_t i = 1; i < kMaxExpressionParts; ++i)
        many += "+1";
    EXPECT_TRUE(evaluateNetwork(many).ok());
    EXPECT_EQ(roundSignificant(evaluateNetwork(many).ohms, 6).text(), "1000");
    const std::string deep =
        std::string(kMaxExpressionParts, '(') + "1k" + std::string(kMaxExpressionParts, ')');
    EXPECT_EQ(roundSignificant(evaluateNetwork(deep).ohms, 6).text(), "1000");
    // A refusal quotes a long text by its first 64 bytes and counts the rest.
    const auto quotedStart = [](const std::string& text) {
        return "\"" + text.substr(0, 64) + "\" (and " + std::to_string(text.size() - 64) +
               " more bytes)";
    };
    EXPECT_EQ(evaluateNetwork("(" + deep + ")").refusal,
              quotedStart("(" + deep + ")") +
                  " is not a network: it nests more than 1000 parentheses deep");
    // Far deeper than any stack would take, refused all the same.
    EXPECT_FALSE(evaluateNetwork(std::string(100000, '(') + "1k").ok());
    EXPECT_EQ(evaluateNetwork(many + "+1").refusal,
              quotedStart(many + "+1") + " is not a network: it has more than 1000 parts");
}

} // namespace
