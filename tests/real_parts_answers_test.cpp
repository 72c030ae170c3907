// SPDX-License-Identifier: MIT
// The tools for real parts against an exact model of their own (exact_model.h): every pair of
// a small set of parts is worked out in fractions and ranked by the rules the manual states,
// and every printed figure must be the model's exact value rounded, an exact half to even.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exact_model.h"
#include "temp_dir.h"
#include "text.h"
#include "zel/cli/networks.h"
#include "zel/cli/real_parts.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/expression.h"
#include "zel/resistors/parts.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;
using model::Q;

// The values of a series from `low` to `high` ohms (powers of ten), made by the model.
std::vector<Q> modelParts(std::string_view series, int low, int high) {
    std::vector<Q> parts;
    for (int k = low; k < high; ++k)
        for (const std::string_view v : res::findSeries(series)->values)
            parts.push_back(model::decimal(v) * model::tenTo(k));
    parts.push_back(model::tenTo(high));
    return parts;
}

Q percent(std::string_view text) {
    return model::decimal(text) / model::whole(100);
}

Q one() {
    return model::whole(1);
}

struct ModelQuery {
    Q vin, vout;
    std::optional<Q> tolerance, vinTolerance, load, within; // fractions, not percent
    std::size_t top = 1;
};

struct ModelPair {
    Q r1, r2, vout, open, current, power1, power2;
    std::optional<Q> min, max;
};

Q outputOf(const Q& vin, const Q& r1, const Q& r2, const std::optional<Q>& load) {
    const Q bottom = load ? model::parallel(r2, *load) : r2;
    return vin * bottom / (r1 + bottom);
}

ModelPair modelPair(const Q& r1, const Q& r2, const ModelQuery& q) {
    ModelPair p{
        r1, r2, outputOf(q.vin, r1, r2, q.load), outputOf(q.vin, r1, r2, std::nullopt), {}, {}, {},
        {}, {}};
    const Q bottom = q.load ? model::parallel(r2, *q.load) : r2;
    p.current = q.vin / (r1 + bottom);
    p.power1 = p.current * p.current * r1;
    p.power2 = p.vout * p.vout / r2;
    if (q.tolerance || q.vinTolerance) {
        const Q t = q.tolerance.value_or(model::whole(0));
        const Q tv = q.vinTolerance.value_or(model::whole(0));
        p.min = outputOf(q.vin * (one() - tv), r1 * (one() + t), r2 * (one() - t), q.load);
        p.max = outputOf(q.vin * (one() + tv), r1 * (one() - t), r2 * (one() + t), q.load);
    }
    return p;
}

// Every pair, ranked: nearest output first, then the smallest R1 + R2, then the smallest R1;
// with `within`, those within it, or when there are none, all by their worst case; the first
// pair of each output.
struct ModelAnswer {
    std::vector<ModelPair> pairs;
    bool met = true;
};

ModelAnswer modelDivider(const std::vector<Q>& parts, const ModelQuery& q) {
    struct Ranked {
        ModelPair pair;
        Q key;
    };
    const auto rank = [&](bool worst, bool filter) {
        std::vector<Ranked> all;
        for (const Q& r1 : parts)
            for (const Q& r2 : parts) {
                ModelPair p = modelPair(r1, r2, q);
                if (filter && (*p.min < q.vout * (one() - *q.within) ||
                               q.vout * (one() + *q.within) < *p.max))
                    continue;
                Q key = model::distance(p.vout, q.vout);
                if (worst) {
                    const Q below = *p.min < q.vout ? q.vout - *p.min : model::whole(0);
                    const Q above = q.vout < *p.max ? *p.max - q.vout : model::whole(0);
                    key = below < above ? above : below;
                }
                all.push_back({std::move(p), std::move(key)});
            }
        std::sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
            if (const int order = model::compare(a.key, b.key); order != 0)
                return order < 0;
            if (const int order = model::compare(a.pair.r1 + a.pair.r2, b.pair.r1 + b.pair.r2);
                order != 0)
                return order < 0;
            return a.pair.r1 < b.pair.r1;
        });
        // One pair an output: the first of it.
        ModelAnswer answer;
        for (std::size_t i = 0; i < all.size() && answer.pairs.size() < q.top; ++i)
            if (std::none_of(answer.pairs.begin(), answer.pairs.end(),
                             [&](const ModelPair& p) { return p.vout == all[i].pair.vout; }))
                answer.pairs.push_back(all[i].pair);
        return answer;
    };
    ModelAnswer answer = rank(false, q.within.has_value());
    if (q.within && answer.pairs.empty()) {
        answer = rank(true, false);
        answer.met = false;
    }
    return answer;
}

std::string powerColumns(const Q& watts) {
    const std::string r = model::rating(watts);
    return r.empty() ? "over 2.5 W: a power resistor" : r;
}

struct DividerCase {
    const char* name;
    const char* series;
    int low, high; // the range, as powers of ten
    const char *vin, *vout;
    std::optional<std::string> tolerance, vinTolerance, load, within; // as typed
    int top;
    std::optional<std::string> modelTolerance; // what the model takes: given or the series'
};

// Runs a case through the CLI library and holds each line against the model.
void checkDivider(const DividerCase& c) {
    SCOPED_TRACE(c.name);
    const std::string range = "1e" + std::to_string(c.low) + "..1e" + std::to_string(c.high);
    cli::PartsOptions choice{res::findSeries(c.series), range, std::nullopt};
    answers::DividerOptions options{c.tolerance, c.vinTolerance, c.load, c.within, c.top};
    cli::StringOutput out;
    const answers::Refusal refusal = cli::putDivider(c.vin, c.vout, choice, out, options);

    ModelQuery q{model::decimal(c.vin),
                 model::decimal(c.vout),
                 {},
                 {},
                 {},
                 {},
                 static_cast<std::size_t>(c.top ? c.top : 1)};
    if (c.modelTolerance)
        q.tolerance = percent(*c.modelTolerance);
    if (c.vinTolerance)
        q.vinTolerance = percent(*c.vinTolerance);
    if (c.load)
        q.load = model::decimal(*c.load);
    if (c.within)
        q.within = percent(*c.within);
    const ModelAnswer want = modelDivider(modelParts(c.series, c.low, c.high), q);
    EXPECT_EQ(refusal.partial(), !want.met);
    EXPECT_EQ(refusal.message.empty(), want.met) << refusal.message;

    const std::vector<std::string> lines = test::linesOf(out.str());
    const bool worst = q.tolerance || q.vinTolerance;
    if (c.top) {
        ASSERT_EQ(lines.size(), want.pairs.size()) << out.str();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const ModelPair& p = want.pairs[i];
            const auto col = test::splitTabs(lines[i]);
            ASSERT_EQ(col.size(), worst ? 7u : 5u);
            EXPECT_EQ(col[0], std::to_string(i + 1));
            EXPECT_TRUE(model::decimal(col[1]) == p.r1 && model::decimal(col[2]) == p.r2);
            EXPECT_TRUE(model::hasFigures(p.vout, col[3]));
            EXPECT_TRUE(model::isDeviation(p.vout, q.vout, col[4]));
            if (worst) {
                EXPECT_TRUE(model::hasFigures(*p.min, col[5]));
                EXPECT_TRUE(model::hasFigures(*p.max, col[6]));
            }
        }
        return;
    }
    ASSERT_EQ(want.pairs.size(), 1u);
    const ModelPair& p = want.pairs[0];
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const auto col = test::splitTabs(line);
        names.push_back(col[0]);
        const std::string& name = col[0];
        if (name == "R1" || name == "R2") {
            EXPECT_TRUE(model::decimal(col[1]) == (name == "R1" ? p.r1 : p.r2));
        }
        const auto volts = [&](const Q& v) {
            EXPECT_TRUE(model::hasFigures(v, col[1]));
            EXPECT_TRUE(model::isDeviation(v, q.vout, col[2]));
        };
        if (name == "Vout")
            volts(p.vout);
        if (name == "Vout open")
            volts(p.open);
        if (name == "Vout min")
            volts(*p.min);
        if (name == "Vout max")
            volts(*p.max);
        if (name == "Current") {
            EXPECT_TRUE(model::hasFigures(p.current, col[1]));
        }
        if (name == "Power R1" || name == "Power R2") {
            const Q& watts = name == "Power R1" ? p.power1 : p.power2;
            EXPECT_TRUE(model::hasFigures(watts, col[1]));
            EXPECT_EQ(col[2], powerColumns(watts));
        }
    }
    std::vector<std::string> expected{"R1", "R2", "Vout"};
    if (q.load)
        expected.push_back("Vout open");
    if (worst)
        expected.insert(expected.end(), {"Vout min", "Vout max"});
    expected.insert(expected.end(), {"Current", "Power R1", "Power R2"});
    EXPECT_EQ(names, expected);
}

using std::nullopt;

TEST(RealDivider, AgreesWithTheExactModel) {
    const DividerCase cases[] = {
        // The divider: 12 V to 5 V of E12's ±10 % parts, without and with a load.
        {"12 to 5, E12", "E12", 3, 6, "12", "5", nullopt, nullopt, nullopt, nullopt, 0, "10"},
        {"12 to 5, E12, 10k load", "E12", 3, 6, "12", "5", nullopt, nullopt, "10000", nullopt, 0,
         "10"},
        // A load far above the parts barely matters; one far below them rules the choice.
        {"load of 1G", "E12", 3, 5, "12", "5", nullopt, nullopt, "1000000000", nullopt, 0, "10"},
        {"load of 10 ohms", "E12", 3, 5, "12", "5", nullopt, nullopt, "10", nullopt, 0, "10"},
        {"a given tolerance and the input's", "E24", 2, 4, "3.3", "0.8", "1", "2.5", nullopt,
         nullopt, 0, "1"},
        {"the input's alone, E3 states none", "E3", 2, 5, "5", "1.2", nullopt, "1", nullopt,
         nullopt, 0, nullopt},
        // Ties: the same ratio in each decade, broken by the smaller sum.
        {"top 20 of E12", "E12", 2, 4, "12", "5", nullopt, nullopt, nullopt, nullopt, 20, "10"},
        {"top 7 loaded", "E6", 2, 5, "9", "3.3", "5", nullopt, "4700", nullopt, 7, "5"},
        // Half of the input: R1 and R2 swapped are as near from either side, with the same sum.
        {"symmetric ties", "E3", 1, 2, "2", "1", nullopt, nullopt, nullopt, nullopt, 12, nullopt},
        {"symmetric ties within", "E6", 1, 3, "2", "1", "10", "1", nullopt, "30", 12, "10"},
        {"top 3 of E3 without a worst case", "E3", 1, 4, "2", "1", nullopt, nullopt, nullopt,
         nullopt, 3, nullopt},
        // Within: met, met by few, met by none (the closest worst case instead).
        {"within 2 of E96 at 0.5", "E96", 3, 4, "12", "5", "0.5", nullopt, nullopt, "2", 0, "0.5"},
        {"within 13 of E12", "E12", 2, 4, "12", "5", nullopt, nullopt, nullopt, "13", 5, "10"},
        {"within 5 of E12: none", "E12", 2, 4, "12", "5", nullopt, nullopt, nullopt, "5", 0, "10"},
        {"within 5 of E12: none, top 4", "E12", 2, 4, "12", "5", nullopt, nullopt, nullopt, "5", 4,
         "10"},
        {"within loaded", "E24", 3, 5, "24", "10", "1", nullopt, "22000", "3", 3, "1"},
        // Power: a stiff divider from a high voltage needs ratings up to a power resistor.
        {"power ratings", "E6", 1, 3, "230", "100", nullopt, nullopt, nullopt, nullopt, 0, "20"},
        {"power top", "E6", 0, 2, "48", "12", nullopt, nullopt, nullopt, nullopt, 0, "20"},
    };
    for (const DividerCase& c : cases)
        checkDivider(c);
}

// A stock of one part makes the output Vin / 2: inputs whose halves are exact halves of the
// printed places.
TEST(RealDivider, RoundsExactHalvesToEven) {
    test::TempDir dir;
    const std::string stock = dir.file("one.txt", "1k\n");
    const struct {
        const char *vin, *vout, *tolerance;
        const char* expected;
    } cases[] = {
        // 0.5000005 to six figures is a half: to 0.500000, not 0.500001.
        // So is the current, 0.0005000005 A.
        {"1.000001", "0.5", "", "Vout\t0.5\t+0.0001%\nCurrent\t0.0005\n"},
        // 0.50000025 against 0.5 is +0.00005 %: to +0.0000%, not +0.0001%.
        {"1.0000005", "0.5", "", "Vout\t0.5\t+0.0000%\n"},
        // 0.5000015 is a half with an odd digit before it: up to 0.500002.
        {"1.000003", "0.5", "", "Vout\t0.500002\t+0.0003%\n"},
        // The corners of ±1 % on 1k : 1k from 2 V are 0.99 and 1.01 V exactly.
        {"2", "1", "1", "Vout\t1\t+0.0000%\nVout min\t0.99\t-1.0000%\nVout max\t1.01\t+1.0000%\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vin);
        cli::StringOutput out;
        answers::DividerOptions options;
        if (*c.tolerance)
            options.tolerance = c.tolerance;
        const answers::Refusal refusal =
            cli::putDivider(c.vin, c.vout, {nullptr, nullopt, stock}, out, options);
        EXPECT_EQ(refusal.message, "");
        EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
    }
}

struct LedCase {
    const char *supply, *forward, *current;
    int count;
    const char* series;
    const char* expected; // the Resistor line's OHMS
};

TEST(Led, SmallestPartAtOrAboveAndItsFigures) {
    const LedCase cases[] = {
        {"5", "2", "20mA", 1, "E12", "150"},     // exactly a standard value
        {"5", "2", "19mA", 1, "E12", "180"},     // 157.9 needs the next one up
        {"5", "2,1", "0,02 A", 1, "E24", "150"}, // 145 Ω; decimal commas
        {"12", "3.1", "20mA", 3, "E24", "150"},  // 135 Ω
        {"3.3", "1.8", "350 mA", 1, "E6", "4.7"},
        {"230", "3", "5mA", 1, "E6", "47000"},     // a power resistor's worth of heat
        {"5", "1.9", "2e-6", 1, "E96", "1580000"}, // 1.55 MΩ: E96 has 1.54 and 1.58
    };
    for (const LedCase& c : cases) {
        SCOPED_TRACE(c.expected);
        cli::StringOutput out;
        const std::string_view values[3] = {c.supply, c.forward, c.current};
        const answers::Refusal refusal =
            cli::putLed(std::span<const std::string_view, 3>(values), c.count,
                        {res::findSeries(c.series), nullopt, nullopt}, out);
        ASSERT_EQ(refusal.message, "");
        const auto lines = test::linesOf(out.str());
        ASSERT_EQ(lines.size(), 3u);
        const auto resistor = test::splitTabs(lines[0]), current = test::splitTabs(lines[1]),
                   power = test::splitTabs(lines[2]);
        EXPECT_EQ(resistor[1], c.expected);
        // The model: the resistance needed, and the series' values either side of the part.
        const auto comma = [](std::string s) {
            std::replace(s.begin(), s.end(), ',', '.');
            return s;
        };
        std::string amps = comma(c.current);
        Q wanted;
        if (amps.ends_with("mA"))
            wanted = model::decimal(amps.substr(0, amps.find_first_of(" m"))) / model::whole(1000);
        else if (amps == "2e-6")
            wanted = Q{model::big(2), model::powerOfTen(6)};
        else
            wanted = model::decimal(amps.substr(0, amps.find(' ')));
        const Q drop = model::decimal(c.supply) - model::decimal(comma(c.forward)) *
                                                      model::whole(static_cast<unsigned>(c.count));
        const Q needed = drop / wanted;
        const Q r = model::decimal(resistor[1]);
        EXPECT_FALSE(r < needed);
        Q below = model::whole(0);
        for (const Q& part : modelParts(c.series, -1, 9))
            if (part < r && below < part)
                below = part;
        EXPECT_TRUE(below < needed);
        const Q through = drop / r;
        EXPECT_TRUE(model::hasFigures(through, current[1]));
        EXPECT_TRUE(model::isDeviation(through, wanted, current[2]));
        const Q watts = through * through * r;
        EXPECT_TRUE(model::hasFigures(watts, power[1]));
        EXPECT_EQ(power[2], powerColumns(watts));
    }
}

// Random networks, written out with the parentheses the rules ask for (and some spare ones),
// evaluated by the model as they are built.
struct Built {
    std::string text;
    Q value;
    char joint = 0; // 0 for a part
};

Built randomNetwork(std::mt19937_64& random, int parts) {
    const auto& values = res::findSeries("E24")->values;
    if (parts == 1) {
        // As a number, with a multiplier letter, as an RKM code and with an exponent.
        std::string v(values[random() % values.size()]);
        switch (random() % 4) {
        case 0:
            return {v, model::decimal(v)};
        case 1:
            return {v + "k", model::decimal(v) * model::tenTo(3)};
        case 2: {
            const Q value = model::decimal(v) * model::tenTo(3);
            std::replace(v.begin(), v.end(), '.', 'k');
            return {v, value};
        }
        default:
            return {v + "e2", model::decimal(v) * model::tenTo(2)};
        }
    }
    const char joint = random() % 2 ? '+' : '|';
    const int members = 2 + static_cast<int>(random() % std::min(3, parts - 1));
    Built net{"", {}, joint};
    int left = parts;
    for (int m = 0; m < members; ++m) {
        const int size =
            m + 1 == members ? left : 1 + static_cast<int>(random() % (left - (members - m - 1)));
        left -= size;
        const Built member = randomNetwork(random, size);
        const bool wrap = (member.joint && member.joint != joint) ||
                          (member.joint && random() % 3 == 0) || random() % 9 == 0;
        const std::string text = wrap ? "(" + member.text + ")" : member.text;
        if (m == 0) {
            net.text = text;
            net.value = member.value;
        } else {
            net.text += std::string(" ") + joint + " " + text;
            net.value = joint == '+' ? model::series(net.value, member.value)
                                     : model::parallel(net.value, member.value);
        }
    }
    return net;
}

TEST(Eval, AgreesWithTheModelOnRandomNetworks) {
    std::mt19937_64 random(2025);
    for (int i = 0; i < 300; ++i) {
        const Built net = randomNetwork(random, 1 + static_cast<int>(random() % 14));
        SCOPED_TRACE(net.text);
        cli::StringOutput out;
        ASSERT_EQ(cli::putEval(net.text, "2.5%", out).message, "");
        const auto lines = test::linesOf(out.str());
        ASSERT_EQ(lines.size(), 3u);
        const auto value = test::splitTabs(lines[0]), min = test::splitTabs(lines[1]),
                   max = test::splitTabs(lines[2]);
        EXPECT_EQ(value[0], "Value");
        EXPECT_TRUE(model::hasFigures(net.value, value[1]));
        EXPECT_TRUE(model::hasFigures(net.value * (one() - percent("2.5")), min[1]));
        EXPECT_TRUE(model::hasFigures(net.value * (one() + percent("2.5")), max[1]));
    }
}

// --combine's MIN and MAX: the network's value, which the model works out from the text, with
// every part low and every part high.
Q modelOfText(std::string_view text, std::size_t& at);

Q memberOfText(std::string_view text, std::size_t& at) {
    if (text[at] == '(') {
        ++at;
        Q v = modelOfText(text, at);
        ++at; // ')'
        return v;
    }
    const std::size_t end = text.find_first_of(" )", at);
    std::string part(text.substr(at, end - at));
    at = end == std::string_view::npos ? text.size() : end;
    int power = 0;
    if (part.back() == 'k' || part.back() == 'M') {
        power = part.back() == 'k' ? 3 : 6;
        part.pop_back();
    }
    return model::decimal(part) * model::tenTo(power);
}

Q modelOfText(std::string_view text, std::size_t& at) {
    Q v = memberOfText(text, at);
    while (at + 2 < text.size() && text[at] == ' ') {
        const char joint = text[at + 1];
        at += 3;
        const Q w = memberOfText(text, at);
        v = joint == '+' ? model::series(v, w) : model::parallel(v, w);
    }
    return v;
}

TEST(CombineTolerance, MinAndMaxAreTheCorners) {
    for (const char* target : {"9k", "3.14159k", "1k5", "47"}) {
        SCOPED_TRACE(target);
        cli::StringOutput out;
        ASSERT_EQ(
            cli::putCombine(target, 3, {res::findSeries("E12"), nullopt, nullopt}, out, {"5", true})
                .message,
            "");
        const auto lines = test::linesOf(out.str());
        EXPECT_EQ(lines.size(), 3u); // every count, also after an exact one
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            const auto col = test::splitTabs(line);
            ASSERT_EQ(col.size(), 7u);
            std::size_t at = 0;
            const Q value = modelOfText(col[1], at);
            EXPECT_TRUE(model::hasFigures(value, col[2]));
            EXPECT_TRUE(model::hasFigures(value * (one() - percent("5")), col[5]));
            EXPECT_TRUE(model::hasFigures(value * (one() + percent("5")), col[6]));
        }
    }
}

} // namespace
