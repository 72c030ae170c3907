// SPDX-License-Identifier: MIT
// The pair tools (--divider, --regulator, --gain) against an exact model of their own
// (exact_model.h): every pair of positions of a small set of parts is worked out in fractions,
// filtered and ranked by the rules the manual states, one row an output, and every printed
// figure must be the model's exact value rounded. Both regulator pins, pin-current ranges,
// current windows met and missed, the load's tolerance, left-out values, drift and positions
// of two parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "exact_model.h"
#include "temp_dir.h"
#include "text.h"
#include "zel/cli/networks.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;
using model::Q;
using std::nullopt;

// Works out the pair tools' answers a second time and holds the printed ones to them. check runs
// each Case both ways: through the cli functions, and through placesOf and modelAnswer over the
// same parts. modelAnswer keeps the current window as long as some pair meets it, and modelSearch
// inside it does the same with the bound on the output. A Case states its settings twice, as text
// in options for the tools and as fractions in q for the model, so the two must be changed
// together.
Q one() {
    return model::whole(1);
}
Q zero() {
    return model::whole(0);
}
// Gives a share of one: "5" becomes 0.05.
Q percent(std::string_view text) {
    return model::decimal(text) / model::whole(100);
}

enum class Kind { Divider, Feedback, Adjust, NonInverting, Inverting };

// What may stand at a position: one part, or two in series ('+') or in parallel ('|').
struct Place {
    Q value;
    int parts = 1;
    // The character is also the one printed between the two parts, and showsPlace compares it; 0
    // marks a single part.
    char joint = 0;
    std::size_t first = 0, second = 0; // the parts' indices, first <= second
};

// per is the most parts a position may hold, 1 or 2. j starts at i, so a part may be joined to its
// own value and no pair is listed twice: parts 1k and 2k give two single places and three pairs,
// each in series and in parallel, eight places in all.
std::vector<Place> placesOf(const std::vector<Q>& parts, int per) {
    std::vector<Place> places;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        places.push_back({parts[i], 1, 0, i, i});
        if (per == 2)
            for (std::size_t j = i; j < parts.size(); ++j) {
                places.push_back({model::series(parts[i], parts[j]), 2, '+', i, j});
                places.push_back({model::parallel(parts[i], parts[j]), 2, '|', i, j});
            }
    }
    return places;
}

struct ModelQuery {
    Kind kind = Kind::Divider;
    Q v0, wanted; // Vin, Vref or 1; Vout or the gain
    // The load is in ohms; the others are shares of one, 0.05 for 5 %.
    std::optional<Q> tolerance, v0Tolerance, load, loadTolerance, within, drift;
    // Equal ends mean a current without a spread, and zero at both ends means no pin current.
    Q pinLow = zero(), pinHigh = zero();
    // Set both or neither: the search tests only currentHigh before it reads both.
    std::optional<Q> currentLow, currentHigh;
    std::size_t top = 1;
};

struct ModelPair {
    Place r1, r2;
    Q out, current, power1, power2;
    // open is set only with a load, min and max only when an input has a spread.
    std::optional<Q> open, min, max;
};

Q divided(const Q& vin, const Q& r1, const Q& r2, const std::optional<Q>& load) {
    // The load lies in parallel with R2 and pulls the output down: 12 V over 1k and 1k gives 6 V,
    // but 4 V with a load of 1k.
    const Q bottom = load ? model::parallel(r2, *load) : r2;
    return vin * bottom / (r1 + bottom);
}

Q pinOf(const ModelQuery& q) {
    // The nominal figures use the middle of the range, 2u for 1u..3u; its ends matter only for the
    // limits.
    return (q.pinLow + q.pinHigh) / model::whole(2);
}

Q outputOf(const ModelQuery& q, const Q& a, const Q& b, const Q& v0, const Q& pin,
           const std::optional<Q>& load) {
    // a is R1 and b is R2. With a feedback pin the reference lies across R2 and the pin's current
    // adds a drop across R1: 0.8 V with 25k over 8k gives 3.3 V before that drop. With an adjust
    // pin the two resistors change places. The inverting gain is a magnitude, without its sign.
    switch (q.kind) {
    case Kind::Divider:
        return divided(v0, a, b, load);
    case Kind::Feedback:
        return v0 * (a + b) / b + pin * a;
    case Kind::Adjust:
        return v0 * (a + b) / a + pin * b;
    case Kind::NonInverting:
        return (a + b) / b;
    case Kind::Inverting:
        return a / b;
    }
    return zero();
}

ModelPair modelPair(const Place& p1, const Place& p2, const ModelQuery& q) {
    const Q &a = p1.value, &b = p2.value;
    ModelPair p{p1, p2, outputOf(q, a, b, q.v0, pinOf(q), q.load), {}, zero(), zero(), {}, {}, {}};
    if (q.load)
        p.open = divided(q.v0, a, b, nullopt);
    switch (q.kind) {
    case Kind::Divider:
        // The supply's whole current passes through R1 but is shared between R2 and the load, so
        // R2's power is taken from the output voltage instead.
        p.current = q.v0 / (a + (q.load ? model::parallel(b, *q.load) : b));
        p.power1 = p.current * p.current * a;
        p.power2 = p.out * p.out / b;
        break;
    case Kind::Feedback:
        // R1 carries the pin's current on top of R2's, while R2 has just the reference across it.
        p.current = q.v0 / b + pinOf(q);
        p.power1 = p.current * p.current * a;
        p.power2 = q.v0 * q.v0 / b;
        break;
    case Kind::Adjust:
        p.current = q.v0 / a;
        p.power1 = q.v0 * q.v0 / a;
        // Here the pin's current joins R1's on its way through R2.
        p.power2 = (p.current + pinOf(q)) * (p.current + pinOf(q)) * b;
        break;
    // Gains have no current or power to work out, and check expects no such lines for them.
    default:
        break;
    }
    // A pin current with two different ends is a spread too, even when the resistors have no
    // tolerance.
    const bool worst = q.tolerance || q.v0Tolerance || q.drift || !(q.pinLow == q.pinHigh);
    if (worst) {
        const Q t = q.tolerance.value_or(zero()), d = q.drift.value_or(zero());
        // Tolerance and drift multiply rather than add: 1 % and 0.65 % put the high factor at 1.01
        // * 1.0065 = 1.016565.
        const Q low = (one() - t) * (one() - d), high = (one() + t) * (one() + d);
        const Q tv = q.v0Tolerance.value_or(zero());
        std::optional<Q> loadLow = q.load, loadHigh = q.load;
        if (q.load && q.loadTolerance) {
            loadLow = *q.load * (one() - *q.loadTolerance);
            loadHigh = *q.load * (one() + *q.loadTolerance);
        }
        // Every corner: the extremes of a monotonic output are among them. An input without a
        // spread has one corner.
        const std::vector<Q> factors{low, high};
        const std::vector<Q> supplies =
            q.v0Tolerance ? std::vector<Q>{one() - tv, one() + tv} : std::vector<Q>{one()};
        const std::vector<Q> pins =
            q.pinLow == q.pinHigh ? std::vector<Q>{q.pinLow} : std::vector<Q>{q.pinLow, q.pinHigh};
        const std::vector<std::optional<Q>> loads =
            q.loadTolerance ? std::vector<std::optional<Q>>{loadLow, loadHigh}
                            : std::vector<std::optional<Q>>{q.load};
        std::optional<Q> lo, hi;
        // R1 and R2 take their factors independently, because the output moves furthest when one
        // is high and the other low. With every input spread there are 32 corners.
        for (const Q& fa : factors)
            for (const Q& fb : factors)
                for (const Q& fv : supplies)
                    for (const Q& pin : pins)
                        for (const std::optional<Q>& l : loads) {
                            const Q v = outputOf(q, a * fa, b * fb, q.v0 * fv, pin, l);
                            if (!lo || v < *lo)
                                lo = v;
                            if (!hi || *hi < v)
                                hi = v;
                        }
        p.min = lo;
        p.max = hi;
    }
    return p;
}

// The current the window holds: a divider's without its load, a regulator's through R1.
std::optional<Q> windowCurrent(const ModelPair& p, const ModelQuery& q) {
    if (q.kind == Kind::Divider)
        return q.v0 / (p.r1.value + p.r2.value);
    if (q.kind == Kind::Feedback || q.kind == Kind::Adjust)
        return p.current;
    // A gain has no such current, and the search reads the result unchecked, so a gain's query
    // must not set a window.
    return nullopt;
}

struct ModelAnswer {
    std::vector<ModelPair> pairs;
    // False when that limit had to be dropped to find any pair; check then expects a partial
    // refusal.
    bool withinMet = true, currentMet = true;
};

auto formOf(const Place& p) {
    // The last tie-break between places: a single part before two, series before parallel, then
    // the lower indices.
    return std::tuple(p.parts, p.joint == '|', p.first, p.second);
}

ModelAnswer modelSearch(const std::vector<Place>& places, const ModelQuery& q, bool window) {
    struct Ranked {
        ModelPair pair;
        Q key;
    };
    // Ranks every pair of places. filter drops pairs whose limits leave the bound, and worst ranks
    // by the limits instead of the nominal output. Both read min and max, so a query with a bound
    // also needs an input with a spread.
    const auto rank = [&](bool worst, bool filter) {
        std::vector<Ranked> all;
        for (const Place& r1 : places)
            for (const Place& r2 : places) {
                ModelPair p = modelPair(r1, r2, q);
                if (window && q.currentHigh) {
                    const Q i = *windowCurrent(p, q);
                    // The ends belong to the window: a current equal to either one stays.
                    if (i < *q.currentLow || *q.currentHigh < i)
                        continue;
                }
                // The whole span from min to max must fit, not just the nominal output: 1.8 within
                // 3 % allows 1.746 to 1.854, ends included.
                if (filter && (*p.min < q.wanted * (one() - *q.within) ||
                               q.wanted * (one() + *q.within) < *p.max))
                    continue;
                Q key = model::distance(p.out, q.wanted);
                if (worst) {
                    // The key is the larger overshoot, and a side that does not pass the wanted
                    // value counts as zero: limits of 4.8 and 5.3 around 5 give 0.3.
                    const Q below = *p.min < q.wanted ? q.wanted - *p.min : zero();
                    const Q above = q.wanted < *p.max ? *p.max - q.wanted : zero();
                    key = below < above ? above : below;
                }
                all.push_back({std::move(p), std::move(key)});
            }
        // Nearest first, then fewer parts, the smaller sum, the smaller R1 and last the places'
        // forms. No two pairs share both forms, so the order is complete and does not hang on how
        // std::sort treats equals.
        std::sort(all.begin(), all.end(), [](const Ranked& u, const Ranked& v) {
            if (const int order = model::compare(u.key, v.key); order != 0)
                return order < 0;
            const int pu = u.pair.r1.parts + u.pair.r2.parts;
            const int pv = v.pair.r1.parts + v.pair.r2.parts;
            if (pu != pv)
                return pu < pv;
            const Q su = u.pair.r1.value + u.pair.r2.value, sv = v.pair.r1.value + v.pair.r2.value;
            if (const int order = model::compare(su, sv); order != 0)
                return order < 0;
            if (const int order = model::compare(u.pair.r1.value, v.pair.r1.value); order != 0)
                return order < 0;
            return std::tuple(formOf(u.pair.r1), formOf(u.pair.r2)) <
                   std::tuple(formOf(v.pair.r1), formOf(v.pair.r2));
        });
        ModelAnswer answer;
        // Going through the pairs in rank order keeps the best one for each output: without a
        // load, 1k over 1k and 2k over 2k both halve the input, and the smaller sum stays.
        for (const Ranked& r : all)
            if (answer.pairs.size() < q.top &&
                std::none_of(answer.pairs.begin(), answer.pairs.end(),
                             [&](const ModelPair& p) { return p.out == r.pair.out; }))
                answer.pairs.push_back(r.pair);
        return answer;
    };
    ModelAnswer answer = rank(false, q.within.has_value());
    // When no pair keeps the bound, the pairs are ranked again without it, by their worst
    // deviation, so the answer is the one that misses by least.
    if (q.within && answer.pairs.empty()) {
        answer = rank(true, false);
        answer.withinMet = false;
    }
    return answer;
}

ModelAnswer modelAnswer(const std::vector<Place>& places, const ModelQuery& q) {
    ModelAnswer answer = modelSearch(places, q, true);
    // The window comes before the bound: modelSearch has already given up the bound by the time
    // this is empty. The second search tries the bound afresh, so both flags can end up false.
    if (q.currentHigh && answer.pairs.empty()) {
        answer = modelSearch(places, q, false);
        answer.currentMet = false;
    }
    return answer;
}

// A part's short form as printed ("4.7k", "330", "1M").
Q shortValue(std::string_view text) {
    int power = 0;
    if (text.ends_with('k'))
        power = 3;
    if (text.ends_with('M'))
        power = 6;
    if (power)
        text.remove_suffix(1);
    // Without a suffix the power stays 0 and "330" is taken as it stands; "4.7k" becomes 4.7 *
    // 10^3.
    return model::decimal(text) * model::tenTo(power);
}

// A position as printed: OHMS for one part, "A + B" or "A | B" of short forms for two.
bool showsPlace(std::string_view text, const Place& place, const std::vector<Q>& parts) {
    const std::size_t joint = text.find_first_of("+|");
    if (joint == std::string_view::npos)
        return place.parts == 1 && model::decimal(text) == place.value;
    // One space stands on each side of the joint, so the first part ends one character before it
    // and the second starts two after. In "1k | 2k" the joint is at 3, which leaves "1k" and "2k".
    // A joint below 2 has no room for a part and its space.
    if (place.parts != 2 || text[joint] != place.joint || joint < 2)
        return false;
    // The parts must be printed in index order, so "2k | 1k" fails where the place holds 1k first.
    return shortValue(text.substr(0, joint - 1)) == parts[place.first] &&
           shortValue(text.substr(joint + 2)) == parts[place.second];
}

std::string ratingText(const Q& watts) {
    const std::string r = model::rating(watts);
    // model::rating gives an empty text when it has no rating for the power.
    return r.empty() ? "over 2.5 W: a power resistor" : r;
}

// The values of a series from 10^low to 10^high ohms.
std::vector<Q> seriesParts(std::string_view series, int low, int high) {
    std::vector<Q> parts;
    for (int k = low; k < high; ++k)
        for (const std::string_view v : res::findSeries(series)->values)
            parts.push_back(model::decimal(v) * model::tenTo(k));
    // A decade stops short of its upper end, so the last power of ten is added by hand: E6 from 3
    // to 4 gives 1000 to 6800 and then 10000, seven parts.
    parts.push_back(model::tenTo(high));
    return parts;
}

struct Case {
    const char* name;
    Kind kind;
    const char *first, *second; // VIN VOUT, VOUT VREF, or the gain
    const char* series;
    int low, high;
    // A top of 0 asks for one pair as named lines, a higher one for a table of that many rows.
    // check overwrites parts with per.
    answers::DividerOptions options;
    ModelQuery q;                       // what the model takes besides the parts
    std::vector<std::string> exclude{}; // in plain ohms, for the model
    int per = 1;
    bool inverting() const { return kind == Kind::Inverting; }
};

void check(const Case& c) {
    SCOPED_TRACE(c.name);
    const std::string range = "1e" + std::to_string(c.low) + "..1e" + std::to_string(c.high);
    std::string excluded;
    for (const std::string& e : c.exclude)
        excluded += (excluded.empty() ? "" : ",") + e;
    cli::PartsOptions choice{res::findSeries(c.series), range, nullopt};
    // The option stays unset when nothing is excluded, rather than being set to an empty list.
    if (!excluded.empty())
        choice.exclude = excluded;
    answers::DividerOptions options = c.options;
    options.parts = c.per;
    cli::StringOutput out;
    answers::Refusal refusal;
    switch (c.kind) {
    case Kind::Divider:
        refusal = cli::putDivider(c.first, c.second, choice, out, options);
        break;
    case Kind::Feedback:
    case Kind::Adjust:
        refusal =
            cli::putRegulator(c.first, c.second, c.kind == Kind::Adjust, choice, out, options);
        break;
    default:
        refusal = cli::putGain(c.first, c.inverting(), choice, out, options);
    }

    std::vector<Q> parts = seriesParts(c.series, c.low, c.high);
    // The values go before the places are built, so a place's indices count only the parts that
    // are left.
    std::erase_if(parts, [&](const Q& p) {
        return std::any_of(c.exclude.begin(), c.exclude.end(),
                           [&](const std::string& e) { return model::decimal(e) == p; });
    });
    ModelQuery q = c.q;
    q.kind = c.kind;
    // Named lines describe a single pair, so a top of 0 still asks the model for one.
    q.top = c.options.top ? static_cast<std::size_t>(c.options.top) : 1;
    const ModelAnswer want = modelAnswer(placesOf(parts, c.per), q);
    // A limit that cannot be met is reported beside an answer that is still printed, so the output
    // is checked in either case. The window is looked at first because it is the one named when
    // both are missed.
    EXPECT_EQ(refusal.partial(), !want.withinMet || !want.currentMet) << refusal.message;
    if (!want.currentMet) {
        EXPECT_EQ(refusal.input, answers::Input::CurrentWindow);
    } else if (!want.withinMet) {
        EXPECT_EQ(refusal.input, answers::Input::Within);
    } else {
        EXPECT_EQ(refusal.message, "");
    }

    const std::vector<std::string> lines = test::linesOf(out.str());
    // There is a first pair as long as there are parts, since the last search runs without limits.
    // Whether limits exist depends on the query alone, so one pair speaks for all.
    const bool worst = want.pairs.front().min.has_value();
    if (c.options.top) {
        ASSERT_EQ(lines.size(), want.pairs.size()) << out.str();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const ModelPair& p = want.pairs[i];
            const auto col = test::splitTabs(lines[i]);
            // Rank, R1, R2, output and deviation, then min and max when there is a spread.
            ASSERT_EQ(col.size(), worst ? 7u : 5u);
            EXPECT_EQ(col[0], std::to_string(i + 1));
            EXPECT_TRUE(showsPlace(col[1], p.r1, parts) && showsPlace(col[2], p.r2, parts));
            EXPECT_TRUE(model::hasFigures(p.out, col[3]));
            EXPECT_TRUE(model::isDeviation(p.out, q.wanted, col[4]));
            if (worst) {
                EXPECT_TRUE(model::hasFigures(*p.min, col[5]));
                EXPECT_TRUE(model::hasFigures(*p.max, col[6]));
            }
        }
        return;
    }
    ASSERT_EQ(want.pairs.size(), 1u);
    const ModelPair& p = want.pairs[0];
    const bool gain = c.kind == Kind::NonInverting || c.kind == Kind::Inverting;
    const std::string output = gain ? "Gain" : "Vout";
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const auto col = test::splitTabs(line);
        const std::string& name = col[0];
        names.push_back(name);
        if (name == "R1" || name == "R2") {
            const Place& place = name == "R1" ? p.r1 : p.r2;
            // A joined position has one more column: its two parts, then their combined value. The
            // value is next to last in both forms, and for a single part that is the same column
            // as the part.
            ASSERT_EQ(col.size(), place.parts == 1 ? 3u : 4u);
            EXPECT_TRUE(showsPlace(col[1], place, parts));
            EXPECT_TRUE(model::hasFigures(place.value, col[col.size() - 2]));
        }
        const auto figures = [&](const Q& v) {
            EXPECT_TRUE(model::hasFigures(v, col[1]));
            EXPECT_TRUE(model::isDeviation(v, q.wanted, col[2]));
        };
        // The lines are matched by name and not by place; the comparison of names at the end
        // catches missing, extra and misplaced ones, which these branches would pass over.
        if (name == output)
            figures(p.out);
        if (name == "Vout open")
            figures(*p.open);
        if (name == output + " min")
            figures(*p.min);
        if (name == output + " max")
            figures(*p.max);
        if (name == "Current") {
            EXPECT_TRUE(model::hasFigures(p.current, col[1]));
        }
        if (name == "Power R1" || name == "Power R2") {
            const Q& watts = name == "Power R1" ? p.power1 : p.power2;
            EXPECT_TRUE(model::hasFigures(watts, col[1]));
            EXPECT_EQ(col[2], ratingText(watts));
        }
    }
    // The load adds the open output, a spread adds the two limits, and gains leave out current and
    // power.
    std::vector<std::string> expected{"R1", "R2", output};
    if (q.load)
        expected.push_back("Vout open");
    if (worst)
        expected.insert(expected.end(), {output + " min", output + " max"});
    if (!gain)
        expected.insert(expected.end(), {"Current", "Power R1", "Power R2"});
    EXPECT_EQ(names, expected);
}

// v0 is "1" for a gain, whose formulas do not use it. The tolerance is in percent.
ModelQuery query(const char* v0, const char* wanted, std::optional<std::string> tolerance) {
    ModelQuery q;
    q.v0 = model::decimal(v0);
    q.wanted = model::decimal(wanted);
    if (tolerance)
        q.tolerance = percent(*tolerance);
    return q;
}

answers::DividerOptions opts(int top) {
    answers::DividerOptions o;
    o.top = top;
    return o;
}

TEST(PairTools, AgreeWithTheExactModel) {
    // Where a case leaves options.tolerance unset, the query carries the tolerance of the series
    // itself: 5 % for E24, 10 % for E12, 20 % for E6. A case with another tolerance sets it in
    // both places.
    std::vector<Case> cases;
    // Regulators: a feedback pin, nominal and ranked, with a pin's current range and the
    // reference's tolerance; an adjust pin with its current and a window on R1's.
    cases.push_back({"feedback 3.3 from 0.8", Kind::Feedback, "3.3", "0.8", "E24", 2, 4, opts(0),
                     query("0.8", "3.3", "5")});
    {
        Case c{"feedback, pin current 1u..3u, Vref 1 %",
               Kind::Feedback,
               "5",
               "0.6",
               "E12",
               3,
               5,
               opts(8),
               query("0.6", "5", "10")};
        c.options.pinCurrent = "1u..3u";
        c.options.vinTolerance = "1";
        // The same range in plain amperes, for the model.
        c.q.pinLow = model::decimal("0.000001");
        c.q.pinHigh = model::decimal("0.000003");
        c.q.v0Tolerance = percent("1");
        cases.push_back(c);
        // push_back stores a copy, so c can be altered and added again; whatever is not reset
        // carries over to the next case.
        c.name = "feedback, pin current, nominal lines";
        c.options.top = 0;
        cases.push_back(c);
    }
    {
        Case c{"adjust pin, 50u..100u, window 5m..10m",
               Kind::Adjust,
               "5",
               "1.25",
               "E24",
               1,
               3,
               opts(5),
               query("1.25", "5", "5")};
        c.options.pinCurrent = "50u..100u";
        c.options.current = "5m..10m";
        c.q.pinLow = model::decimal("0.00005");
        c.q.pinHigh = model::decimal("0.0001");
        c.q.currentLow = model::decimal("0.005");
        c.q.currentHigh = model::decimal("0.01");
        cases.push_back(c);
        c.name = "adjust pin, nominal lines";
        c.options.top = 0;
        cases.push_back(c);
        c.name = "adjust pin, a window no pair meets";
        c.options.top = 3;
        // R1 is at least 10 ohms, so 1.25 V drives at most 0.125 A through it and no pair comes
        // near 1 A.
        c.options.current = "1..2";
        c.q.currentLow = model::decimal("1");
        c.q.currentHigh = model::decimal("2");
        cases.push_back(c);
    }
    {
        Case c{"feedback within 3",     Kind::Feedback, "1.8", "0.6", "E24", 3, 5, opts(4),
               query("0.6", "1.8", "1")};
        c.options.tolerance = "1";
        c.options.within = "3";
        c.q.within = percent("3");
        cases.push_back(c);
        c.name = "feedback within 0.1: none";
        c.options.within = "0.1";
        // Parts of 1 % alone move an output of 1.8 V by about 1.35 % (0.6 * (1 + 2 * 1.01 / 0.99)
        // = 1.824), so 3 % can be met and 0.1 % cannot.
        c.q.within = percent("0.1");
        cases.push_back(c);
    }
    // Amplifiers, with drift.
    cases.push_back(
        {"gain 47", Kind::NonInverting, "47", "", "E24", 2, 5, opts(10), query("1", "47", "5")});
    cases.push_back({"gain 47, nominal lines", Kind::NonInverting, "47", "", "E24", 2, 5, opts(0),
                     query("1", "47", "5")});
    {
        Case c{"inverting 2.2, drift", Kind::Inverting, "2.2", "", "E12", 3, 5, opts(6),
               query("1", "2.2", "1")};
        c.options.tolerance = "1";
        c.options.tempco = "100";
        c.options.temperature = "-40..85";
        // The drift below is counted from 25 degrees to the further end of the range: 65 degrees
        // down to -40 at 100 millionths each make 0.0065.
        c.q.drift = model::decimal("0.0065");
        cases.push_back(c);
        c.name = "inverting 2.2, drift, nominal lines";
        c.options.top = 0;
        cases.push_back(c);
    }
    // Dividers: a current window, the load's tolerance, values left out, drift within a bound.
    {
        Case c{"divider window 100u..1m", Kind::Divider, "12", "5", "E24", 3, 5, opts(6),
               query("12", "5", "5")};
        c.options.current = "100u..1m";
        // At 12 V this window keeps the pairs whose R1 and R2 add up to between 12k and 120k.
        c.q.currentLow = model::decimal("0.0001");
        c.q.currentHigh = model::decimal("0.001");
        cases.push_back(c);
        c.name = "divider window nominal lines";
        c.options.top = 0;
        cases.push_back(c);
    }
    {
        Case c{"divider, load 10k ±10 % within 5",
               Kind::Divider,
               "12",
               "5",
               "E24",
               3,
               6,
               opts(3),
               query("12", "5", "1")};
        c.options.tolerance = "1";
        c.options.load = "10k";
        c.options.loadTolerance = "10";
        c.options.within = "5";
        c.q.load = model::decimal("10000");
        // Spreads the load between 9k and 11k, which doubles the corners to work out.
        c.q.loadTolerance = percent("10");
        c.q.within = percent("5");
        cases.push_back(c);
        c.name = "divider, load ±10 %, nominal lines";
        c.options.top = 0;
        cases.push_back(c);
    }
    {
        Case c{"divider less 4k7 and 3k3", Kind::Divider, "12", "5", "E12", 3, 4, opts(4),
               query("12", "5", "10")};
        // Must be plain ohms: check hands the same text to the tool and to model::decimal, which
        // is given no suffixes here.
        c.exclude = {"4700", "3300"};
        cases.push_back(c);
    }
    {
        Case c{"divider drift within 1", Kind::Divider, "12", "5", "E96", 3, 4, opts(3),
               query("12", "5", "0.5")};
        c.options.tolerance = "0.5";
        c.options.tempco = "50";
        c.options.temperature = "0..70";
        c.options.within = "1";
        // The further end of 0..70 is 45 degrees from 25, and 45 * 50 millionths make 0.00225.
        c.q.drift = model::decimal("0.00225");
        c.q.within = percent("1");
        cases.push_back(c);
    }
    // Positions of two parts.
    for (const int top : {0, 5}) {
        Case c{"divider of two-part positions", Kind::Divider, "12", "3.3", "E6", 3, 4, opts(top),
               query("12", "3.3", "20")};
        // Two parts a position make the search grow fast: the seven parts of one E6 decade give 63
        // places and 3969 pairs.
        c.per = 2;
        cases.push_back(c);
    }
    {
        Case c{"regulator of two-part positions", Kind::Feedback, "3.3", "0.8", "E6", 3, 4, opts(3),
               query("0.8", "3.3", "20")};
        c.per = 2;
        cases.push_back(c);
        // E3 states no tolerance, so the query has none either and the rows end after the
        // deviation.
        Case g{"inverting gain of two-part positions",
               Kind::Inverting,
               "3.3",
               "",
               "E3",
               3,
               5,
               opts(4),
               query("1", "3.3", nullopt)};
        g.per = 2;
        cases.push_back(g);
    }
    for (const Case& c : cases)
        check(c);
}

// Among equally near pairs the fewer parts come first: 2k over 1k before 1k + 1k over 1k and
// 2k over 2k | 2k (the same output and sum), from a drawer of 1k and 2k.
TEST(PairTools, FewerPartsFirstAmongEquals) {
    test::TempDir dir;
    const std::string drawer = dir.file("drawer.txt", "1k\n2k\n");
    answers::DividerOptions options;
    options.parts = 2;
    options.top = 3;
    cli::StringOutput out;
    // A drawer has no series to take a tolerance from, so the rows have five columns.
    EXPECT_EQ(cli::putDivider("3", "1", {nullptr, nullopt, drawer}, out, options).message, "");
    // In the third row 1k + 2k over 1k would give 0.75 with three parts as well, but its sum is
    // 4000 ohms against about 2667, so the smaller pair stands for that output.
    EXPECT_EQ(out.str(), "1\t2000\t1000\t1\t+0.0000%\n"
                         "2\t1000\t1k | 2k\t1.2\t+20.0000%\n"
                         "3\t2000\t1k | 2k\t0.75\t-25.0000%\n");
}

} // namespace
