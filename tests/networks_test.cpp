// SPDX-License-Identifier: MIT
// The network search against every network there is: the test enumerates all series-parallel
// networks of up to four parts of a small set, in exact fractions of its own, and no network
// may be nearer a target than the one the search gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "network_tables.h"
#include "zel/resistors/networks.h"
#include "zel/resistors/reading.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;
// The enumeration counts in 128-bit integers, which 32-bit CPUs lack; it runs on the others.
#ifdef __SIZEOF_INT128__
using Int = __int128;

Int gcd(Int a, Int b) {
    while (b != 0)
        a = std::exchange(b, a % b);
    return a < 0 ? -a : a;
}

// n / d in the set's unit, lowest terms, d > 0.
struct Ratio {
    Int n, d;
};

Ratio ratio(Int n, Int d) {
    const Int g = gcd(n, d);
    return {n / g, d / g};
}

bool operator<(const Ratio& a, const Ratio& b) {
    return a.n * b.d < b.n * a.d;
}
bool operator==(const Ratio& a, const Ratio& b) {
    return a.n == b.n && a.d == b.d;
}

Ratio inSeries(const Ratio& a, const Ratio& b) {
    return ratio(a.n * b.d + b.n * a.d, a.d * b.d);
}
Ratio inParallel(const Ratio& a, const Ratio& b) {
    return ratio(a.n * b.n, a.n * b.d + b.n * a.d);
}
std::string text(Int v) {
    std::string s;
    do
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    while ((v /= 10) != 0);
    return s;
}
std::string text(const Ratio& r) {
    return text(r.n) + "/" + text(r.d);
}

Int power10(std::int64_t n) {
    Int p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Values in whole numbers of 10^unit.
struct Units {
    std::int64_t unit;
    Ratio of(const Decimal& v) const {
        Int digits = 0;
        for (const char c : v.digits())
            digits = digits * 10 + (c - '0');
        const std::int64_t shift = v.exponent() - unit;
        return shift >= 0 ? ratio(digits * power10(shift), 1) : ratio(digits, power10(-shift));
    }
    Ratio of(const Network& network) const {
        if (!network.joint)
            return of(network.part);
        Ratio value = of(network.members.front());
        for (std::size_t i = 1; i < network.members.size(); ++i)
            value = *network.joint == Joint::Series ? inSeries(value, of(network.members[i]))
                                                    : inParallel(value, of(network.members[i]));
        return value;
    }
    // A decimal for r, when its denominator divides a power of ten.
    std::optional<Decimal> decimal(const Ratio& r) const {
        for (int k = 0; k <= 12; ++k)
            if (power10(k) % r.d == 0)
                return Decimal(text(r.n * (power10(k) / r.d)), unit - k);
        return std::nullopt;
    }
};

void sortUnique(std::vector<Ratio>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// values[k]: every value of a network of exactly k parts, rising. A network of two or more
// parts is two smaller ones in series or in parallel.
std::vector<std::vector<Ratio>> everyNetwork(const std::vector<Ratio>& parts) {
    std::vector<std::vector<Ratio>> values(5);
    values[1] = parts;
    sortUnique(values[1]);
    for (int k = 2; k <= 4; ++k) {
        for (int left = 1; left <= k / 2; ++left)
            for (const Ratio& a : values[left])
                for (const Ratio& b : values[k - left]) {
                    values[k].push_back(inSeries(a, b));
                    values[k].push_back(inParallel(a, b));
                }
        sortUnique(values[k]);
    }
    return values;
}

// The sign of |a − t| − |b − t|, by sides and midpoints: no product here outgrows 128 bits for
// the sets below.
int nearer(const Ratio& a, const Ratio& b, const Ratio& t) {
    const auto side = [&](const Ratio& v) { return (t < v) - (v < t); };
    const int sa = side(a), sb = side(b);
    if (sa == 0 || sb == 0)
        return (sa != 0) - (sb != 0);
    if (sa == sb)
        return sa > 0 ? (b < a) - (a < b) : (a < b) - (b < a);
    const Ratio sum = ratio(a.n * b.d + b.n * a.d, a.d * b.d), twice = ratio(2 * t.n, t.d);
    const int midpoint = (twice < sum) - (sum < twice); // the lower one is nearer above
    return sa < 0 ? -midpoint : midpoint;
}

Ratio nearestValue(const std::vector<Ratio>& values, const Ratio& target) {
    const auto above = std::lower_bound(values.begin(), values.end(), target);
    if (above == values.begin())
        return *above;
    if (above == values.end())
        return values.back();
    return nearer(*above, above[-1], target) < 0 ? *above : above[-1];
}

std::vector<Decimal> readAll(std::initializer_list<const char*> texts) {
    std::vector<Decimal> parts;
    for (const char* t : texts)
        parts.push_back(parseResistance(t).ohms);
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Random targets over the set's span and beyond, the networks' own values and the midpoints
// between neighbours (exact ties), where they are decimals; with `nearTies`, those also moved by
// 10^-17 of the unit either way, too little for a double to see.
std::vector<Decimal> targetsFor(const std::vector<std::vector<Ratio>>& values, const Units& units,
                                std::int64_t lowest, std::int64_t highest, bool nearTies) {
    std::vector<Decimal> targets;
    std::mt19937 random(17);
    for (int i = 0; i < 200; ++i) {
        const auto digits = std::to_string(1 + random() % 9999);
        const auto exponent = lowest + static_cast<std::int64_t>(random() % (highest - lowest));
        targets.emplace_back(digits, exponent);
    }
    for (int k = 2; k <= 4; ++k) {
        const auto& v = values[k];
        for (std::size_t i = 1; i < v.size(); i += v.size() / 120 + 1) {
            const Ratio mid =
                ratio(v[i - 1].n * v[i].d + v[i].n * v[i - 1].d, 2 * v[i - 1].d * v[i].d);
            for (const Ratio& r : {v[i], mid}) {
                const auto d = units.decimal(r);
                if (!d)
                    continue;
                targets.push_back(*d);
                if (!nearTies)
                    continue;
                Int digits = 0;
                for (const char c : d->digits())
                    digits = digits * 10 + (c - '0');
                const std::int64_t shift = d->exponent() - units.unit + 17;
                targets.emplace_back(text(digits * power10(shift) + 1), units.unit - 17);
                targets.emplace_back(text(digits * power10(shift) - 1), units.unit - 17);
            }
        }
    }
    return targets;
}

void expectNoneNearer(const std::vector<Decimal>& parts, bool nearTies) {
    const Units units{std::ranges::min(parts, {}, &Decimal::exponent).exponent()};
    std::vector<Ratio> exactParts;
    for (const Decimal& p : parts)
        exactParts.push_back(units.of(p));
    const auto values = everyNetwork(exactParts);
    const auto targets =
        targetsFor(values, units, units.unit - 2, parts.back().magnitude() + 3, nearTies);
    ASSERT_GT(targets.size(), 300u);

    NetworkSearch search(parts);
    for (const Decimal& target : targets) {
        const Ratio t = units.of(target);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("target " + target.text() + ", " + std::to_string(k) + " parts");
            const Network got = search.nearest(target, k);
            ASSERT_EQ(got.partCount(), static_cast<std::size_t>(k));
            const Ratio value = units.of(got);
            ASSERT_EQ(Fraction::of(Decimal(text(value.n), units.unit)) /
                          Fraction::of(Decimal(text(value.d), 0)),
                      got.value);
            const Ratio best = nearestValue(values[k], t);
            EXPECT_EQ(nearer(value, best, t), 0)
                << "value " << text(value) << ", nearest " << text(best);
        }
    }
}

TEST(NetworkSearch, NoNetworkOfE3OverThreeDecadesIsNearer) {
    expectNoneNearer(readAll({"10", "22", "47", "100", "220", "470", "1k", "2.2k", "4.7k", "10k"}),
                     false);
}

TEST(NetworkSearch, NoNetworkOfAStockIsNearerEvenByLessThanADoubleSees) {
    // A decimal place of their own and values close together: ties and near-ties abound.
    expectNoneNearer(readAll({"1.5", "2", "3.3", "4.7", "6.8", "7.5", "10"}), true);
}

// With counts: every network of exactly k parts that takes no part more often than the drawer
// holds, against what the search gives with the same counts.
struct Counted {
    Ratio value;
    std::vector<std::uint64_t> uses;
};

std::vector<std::vector<Counted>> everyFittingNetwork(const std::vector<Ratio>& parts,
                                                      const std::vector<std::uint64_t>& held) {
    std::vector<std::vector<Counted>> networks(5);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (held[i] > 0) {
            std::vector<std::uint64_t> uses(parts.size(), 0);
            uses[i] = 1;
            networks[1].push_back({parts[i], uses});
        }
    for (int k = 2; k <= 4; ++k)
        for (int left = 1; left <= k / 2; ++left)
            for (const Counted& a : networks[left])
                for (const Counted& b : networks[k - left]) {
                    std::vector<std::uint64_t> uses(parts.size());
                    bool fits = true;
                    for (std::size_t i = 0; i < parts.size(); ++i) {
                        uses[i] = a.uses[i] + b.uses[i];
                        fits = fits && uses[i] <= held[i];
                    }
                    if (!fits)
                        continue;
                    networks[k].push_back({inSeries(a.value, b.value), uses});
                    networks[k].push_back({inParallel(a.value, b.value), uses});
                }
    return networks;
}

std::vector<std::uint64_t> usesOf(const Network& network, const std::vector<Decimal>& parts) {
    std::vector<std::uint64_t> uses(parts.size(), 0);
    const auto count = [&](const auto& self, const Network& n) -> void {
        if (!n.joint)
            ++uses[static_cast<std::size_t>(std::ranges::find(parts, n.part) - parts.begin())];
        for (const Network& member : n.members)
            self(self, member);
    };
    count(count, network);
    return uses;
}

TEST(NetworkSearch, KeepsToTheCountsOfADrawerAndNoFittingNetworkIsNearer) {
    const std::vector<Decimal> parts = readAll({"1k", "1.5k", "2.2k", "3.3k", "4.7k"});
    const Units units{std::ranges::min(parts, {}, &Decimal::exponent).exponent()};
    std::vector<Ratio> exactParts;
    for (const Decimal& p : parts)
        exactParts.push_back(units.of(p));
    const auto free = everyNetwork(exactParts);
    NetworkSearch search(parts);
    std::mt19937 random(33);
    for (int drawer = 0; drawer < 40; ++drawer) {
        std::vector<std::uint64_t> held(parts.size());
        for (std::uint64_t& n : held)
            n = random() % 4 == 0 ? kUnlimited : random() % 3;
        if (drawer == 0)
            held = {1, 1, 1, 1, 1};
        const auto fitting = everyFittingNetwork(exactParts, held);
        auto targets = targetsFor(free, units, units.unit + 2, parts.back().magnitude() + 2, false);
        targets.resize(120);
        for (const Decimal& target : targets) {
            const Ratio t = units.of(target);
            for (int k = 1; k <= 4; ++k) {
                SCOPED_TRACE("drawer " + std::to_string(drawer) + ", target " + target.text() +
                             ", " + std::to_string(k) + " parts");
                const std::optional<Network> got = search.nearest(target, k, held);
                ASSERT_EQ(got.has_value(), !fitting[k].empty());
                if (!got)
                    continue;
                ASSERT_EQ(got->partCount(), static_cast<std::size_t>(k));
                const auto uses = usesOf(*got, parts);
                for (std::size_t i = 0; i < parts.size(); ++i)
                    ASSERT_LE(uses[i], held[i]) << parts[i].text();
                Ratio best = fitting[k].front().value;
                for (const Counted& c : fitting[k])
                    if (nearer(c.value, best, t) < 0)
                        best = c.value;
                EXPECT_EQ(nearer(units.of(*got), best, t), 0)
                    << "value " << text(units.of(*got)) << ", nearest " << text(best);
            }
        }
    }
}

// The drawer of the issue: one 1k and one 2k make 3k as 1k + 2k, never 1k + 1k + 1k.
TEST(NetworkSearch, ADrawerOfOneEachGivesNoPartTwice) {
    NetworkSearch search(readAll({"1k", "2k"}));
    const std::vector<std::uint64_t> one{1, 1};
    const Decimal target = parseResistance("3k").ohms;
    EXPECT_EQ(search.nearest(target, 3).partCount(), 3u); // 1k + 1k + 1k, with no counts
    EXPECT_EQ(search.nearest(target, 2, one)->value, Fraction::of(target));
    EXPECT_FALSE(search.nearest(target, 3, one));
}

#else
TEST(NetworkSearch, NoNetworkIsNearer) {
    GTEST_SKIP() << "the enumeration needs a 128-bit integer type";
}
#endif

} // namespace
