// SPDX-License-Identifier: MIT
// The library of the tools for real parts: the ranked divider search and the reading of a
// written network.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "zel/resistors/divider_design.h"
#include "zel/resistors/divider_steps.h"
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

// The steps of the divider search alone, on the exact edges the doubles hand to the judge.
namespace steps = divider_steps;

Fraction ratio(std::uint64_t numerator, std::uint64_t denominator) {
    return {Natural(numerator), Natural(denominator), 0};
}

struct StepFixture {
    std::vector<Decimal> parts;
    std::vector<std::uint64_t> whole; // the parts in their unit
    std::vector<double> ohms;
    DividerQuery query;

    // The judged candidates of a scan.
    std::vector<steps::Judged> judged(steps::Rank rank, bool filter) const {
        const steps::ExactQuery exact = steps::exactQuery(query);
        std::vector<steps::Judged> out;
        for (const steps::Candidate& c :
             steps::scanPairs(ohms, steps::ratioQuery(query, parts.front().exponent()), rank,
                              filter))
            if (auto j = steps::judgePair(c, steps::positionsOf(parts, 1), exact, rank, filter))
                out.push_back(std::move(*j));
        return out;
    }
};

// 1k and 2k of ±1 % from 3 V ±1 %: 2k over 1k gives at least 2.97 × 990 / 3010 V, which is
// 3.28278675043584092…% below 1.01 V; 1k over 2k at most 3 × 2020 / 3010 V, 5.96258087078160517…%
// above 1.9 V. A bound that close is beyond doubles: the scan keeps the pair, the judge decides.
StepFixture kiloPair() {
    return {{Decimal("1", 3), Decimal("2", 3)},
            {1, 2},
            {1, 2},
            {Decimal("3", 0), Decimal("1", 0), Decimal("1", 0), std::nullopt, std::nullopt,
             std::nullopt, 1}};
}

Decimal decimalOf(const char* text) {
    const std::string_view t(text);
    const std::size_t point = t.find('.');
    if (point == std::string_view::npos)
        return Decimal(t, 0);
    return Decimal(std::string(t.substr(0, point)) + std::string(t.substr(point + 1)),
                   -static_cast<std::int64_t>(t.size() - point - 1));
}

TEST(DividerSteps, TheScanHandsTheEdgesOfTheBoundToTheExactJudge) {
    const struct {
        const char *vout, *within;
        bool vinTolerance;
        std::uint32_t r1, r2; // the pair at the edge
        bool holds;
    } cases[] = {
        {"1.01", "3.282786750435840926", true, 1, 0, false},
        {"1.01", "3.282786750435840927", true, 1, 0, true},
        {"1.9", "5.962580870781605175", false, 0, 1, false},
        {"1.9", "5.962580870781605176", false, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.within);
        StepFixture f = kiloPair();
        f.query.vout = decimalOf(c.vout);
        f.query.within = decimalOf(c.within);
        if (c.vinTolerance)
            f.query.vinTolerance = Decimal("1", 0);
        const auto pool = steps::scanPairs(f.ohms, steps::ratioQuery(f.query, 3),
                                           steps::Rank::Nearest, true);
        const auto edge = std::find_if(pool.begin(), pool.end(), [&](const steps::Candidate& p) {
            return p.r1 == c.r1 && p.r2 == c.r2;
        });
        ASSERT_NE(edge, pool.end());
        const steps::Positions positions = steps::positionsOf(f.parts, 1);
        const auto judged = steps::judgePair(*edge, positions, steps::exactQuery(f.query),
                                             steps::Rank::Nearest, true);
        EXPECT_EQ(judged.has_value(), c.holds);
        // Judged without the bound, the pair always stays.
        EXPECT_TRUE(steps::judgePair(*edge, positions, steps::exactQuery(f.query),
                                     steps::Rank::Nearest, false));
        EXPECT_EQ(designDivider(f.parts, f.query).withinMet, c.holds);
    }
}

TEST(DividerSteps, TheBoundOfAHundredPercentOrMoreHoldsBelowForEveryPair) {
    const Fraction five = ratio(5, 1);
    const struct {
        const char* within;
        Fraction min, max;
    } cases[] = {
        {"50", ratio(5, 2), ratio(15, 2)},
        {"100", Fraction{}, ratio(10, 1)},
        {"150", Fraction{}, ratio(25, 2)},
        {"1000000000", Fraction{}, ratio(50000005, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.within);
        const Bounds window = steps::windowOf(five, decimalOf(c.within));
        EXPECT_EQ(window.min, c.min);
        EXPECT_EQ(window.max, c.max);
        // Both ends belong to the bound.
        EXPECT_TRUE(steps::holds({c.min, c.max}, window));
        EXPECT_FALSE(steps::holds({c.min, c.max + ratio(1, 1000000)}, window));
    }
    EXPECT_FALSE(steps::holds({ratio(5, 2), ratio(5, 1)},
                              steps::windowOf(five, decimalOf("49.9999999999999999"))));
}

TEST(DividerSteps, RanksExactTiesByTheSmallerSumThenTheSmallerR1AndOnceAnOutput) {
    // 1 and 2 ohms of ±20 % from 10 V to 4.25 V: 1 : 1 and 2 : 1 both reach 1.75 V from it at
    // worst (6 V and 2.5 V), so does 2 : 2, whose output is 1 : 1's and which is left out.
    StepFixture f{{Decimal("1", 0), Decimal("2", 0)},
                  {1, 2},
                  {1, 2},
                  {Decimal("1", 1), decimalOf("4.25"), Decimal("2", 1), std::nullopt, std::nullopt,
                   std::nullopt, 3}};
    const steps::Positions positions = steps::positionsOf(f.parts, 1);
    const auto ranked = steps::rankJudged(f.judged(steps::Rank::Worst, false), 3, 0.425, positions);
    ASSERT_EQ(ranked.size(), 3u);
    const std::pair<std::uint32_t, std::uint32_t> want[] = {{0, 0}, {1, 0}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ranked[i].r1, want[i].first);
        EXPECT_EQ(ranked[i].r2, want[i].second);
        EXPECT_EQ(ranked[i].key, ratio(7, 4));
    }
    EXPECT_EQ(ranked[2].r1, 0u); // 1 : 2, farther
    EXPECT_EQ(ranked[2].r2, 1u);
    // Within kSlack the doubles do not decide, the exact key does; beyond it they do. The pairs
    // by their positions among the 1 and 2 ohms: (R1, R2).
    const auto judged = [](Fraction key, double near, std::uint32_t r1, std::uint32_t r2) {
        return steps::Judged{key, near, r1, r2, Fraction{}, 2};
    };
    const steps::Judged near = judged(ratio(1, 3), 0.25, 1, 1);
    const steps::Judged far = judged(ratio(1, 2), 0.25 + 0x1p-50, 0, 0);
    EXPECT_TRUE(steps::ranksBefore(near, far, 0.5, positions));
    EXPECT_FALSE(steps::ranksBefore(far, near, 0.5, positions));
    const steps::Judged apart = judged(ratio(1, 2), 0.2, 0, 0);
    EXPECT_TRUE(steps::ranksBefore(apart, near, 0.5, positions));
    // Equal keys: the smaller sum (2 + 1 before 2 + 2), then the smaller R1 (1 + 2 before
    // 2 + 1); a pair is not before itself.
    const steps::Judged same = judged(ratio(1, 3), 0.25, 1, 0);
    EXPECT_TRUE(steps::ranksBefore(same, near, 0.5, positions));
    EXPECT_TRUE(steps::ranksBefore(judged(ratio(1, 3), 0.25, 0, 1), same, 0.5, positions));
    EXPECT_FALSE(steps::ranksBefore(near, near, 0.5, positions));
    steps::Judged fewer = near;
    fewer.parts = 1;
    EXPECT_TRUE(steps::ranksBefore(fewer, near, 0.5, positions));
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
        // Members side by side, and the '||' of other languages.
        {"1k(2k)", "a '+' or '|' is missing at position 3"},
        {"(1k)2k", "a '+' or '|' is missing at position 5"},
        {"(1k) (2k)", "a '+' or '|' is missing at position 6"},
        {"(1k + (2k)3k)", "a '+' or '|' is missing at position 11"},
        {"1k || 2k", "'||' at position 4: a single '|' means in parallel, as in \"1k | 2k\""},
        {"1k | | 2k", "'||' at position 4: a single '|' means in parallel, as in \"1k | 2k\""},
        {"(1k || 2k)", "'||' at position 5: a single '|' means in parallel, as in \"1k | 2k\""},
        {"(1k)) + 2k", "a ')' at position 5 closes no '('"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionValue v = evaluateNetwork(c.text);
        if (v.ok())
            EXPECT_EQ(roundSignificant(v.ohms, 6).text(), c.value);
        else
            EXPECT_EQ(v.refusal, std::string("\"") + c.text + "\" is not a network: " + c.value);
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
        return std::string("\"") + text.substr(0, 64) + "\" (and " +
               std::to_string(text.size() - 64) +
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
