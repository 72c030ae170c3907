// SPDX-License-Identifier: MIT
// The network search against every network there is: the test enumerates all series-parallel
// networks of up to four parts of a small set, in exact fractions of its own, and no network
// may be nearer a target than the one the search gives.
#include <gtest/gtest.h>

#include <algorithm>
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

#else
TEST(NetworkSearch, NoNetworkIsNearer) {
    GTEST_SKIP() << "the enumeration needs a 128-bit integer type";
}
#endif

} // namespace
