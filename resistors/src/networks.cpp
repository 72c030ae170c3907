// SPDX-License-Identifier: MIT
#include "zel/resistors/networks.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "nearness.h"

namespace zel {

using namespace detail;

std::size_t Network::partCount() const {
    if (!joint)
        return 1;
    std::size_t count = 0;
    for (const Network& member : members)
        count += member.partCount();
    return count;
}

Network single(const Decimal& part) {
    Network network;
    network.part = part;
    network.value = Fraction::of(part);
    return network;
}

Network joined(Joint joint, std::vector<Network> members) {
    if (members.size() < 2)
        throw std::invalid_argument("a network joins at least two members");
    Network network;
    network.joint = joint;
    for (Network& member : members) {
        if (member.joint == joint)
            std::move(member.members.begin(), member.members.end(),
                      std::back_inserter(network.members));
        else
            network.members.push_back(std::move(member));
    }
    std::stable_sort(network.members.begin(), network.members.end(),
                     [](const Network& a, const Network& b) {
                         if (const auto order = a.value <=> b.value; order != 0)
                             return order < 0;
                         return !a.joint && b.joint;
                     });
    const Fraction one = Fraction::of(Decimal("1", 0));
    Fraction sum; // of the values, or of the conductances
    for (const Network& member : network.members)
        sum = sum + (joint == Joint::Series ? member.value : one / member.value);
    network.value = joint == Joint::Series ? sum : one / sum;
    return network;
}

namespace {

// How a candidate is made up: parts a and b, pair z of the table, or pairs b and z.
enum class Form : std::uint8_t {
    Part,                // a
    SeriesPair,          // a + b
    ParallelPair,        // a | b
    PartPlusPair,        // a + z
    PartParPair,         // a | z
    PairPlusPair,        // b + z
    PairParPair,         // b | z
    PartPlusPartParPair, // a + (b | z)
    PartParPartPlusPair, // a | (b + z)
};

struct Candidate {
    Form form = Form::Part;
    std::uint32_t a = 0, b = 0, z = 0;
};

// A two-part value of the table: parts i <= j in series or in parallel, packed in the code.
struct [[gnu::packed]] Pair {
    double value;
    std::uint32_t code; // (i × parts + j) × 2, + 1 in parallel
};

// Among equally near networks the first one found stays: the search's order is fixed.
struct KeepFirst {
    int operator()(const Candidate&, const Candidate&) const { return 1; }
};

} // namespace

struct NetworkSearch::Impl {
    explicit Impl(std::vector<Decimal> values)
        : parts(std::move(values)), units(parts), whole(units.whole), ohms(units.ohms),
          siemens(units.siemens) {}

    std::vector<Decimal> parts;
    PartsInUnit units;
    const std::vector<std::uint64_t>& whole;
    const std::vector<double>& ohms;
    const std::vector<double>& siemens;
    std::vector<Pair> pairs; // rising by value; empty until a search needs it

    std::size_t size() const { return parts.size(); }

    // The table is sorted by buckets of the values' bit patterns, which rise with the values:
    // one pass counts each bucket, a second puts every value straight into its bucket's place,
    // and only the buckets, a few values each, are sorted. No second table is needed, and equal
    // values keep the order of their codes.
    void makePairs() {
        if (!pairs.empty())
            return;
        const std::size_t n = size(), count = n * (n + 1);
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        // The smallest value is the smallest part with itself in parallel, the largest the
        // largest with itself in series.
        const std::uint64_t low = bits(1 / (siemens[0] + siemens[0]));
        const std::uint64_t high = bits(ohms[n - 1] + ohms[n - 1]);
        int shift = 0;
        while (((high - low) >> shift) > count / 4)
            ++shift;
        const auto bucket = [&](double v) { return (bits(v) - low) >> shift; };
        const auto eachPair = [&](auto visit) {
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = i; j < n; ++j) {
                    const auto code = static_cast<std::uint32_t>((i * n + j) * 2);
                    visit(ohms[i] + ohms[j], code);
                    visit(1 / (siemens[i] + siemens[j]), code + 1);
                }
        };
        std::vector<std::uint32_t> start(((high - low) >> shift) + 2, 0);
        eachPair([&](double v, std::uint32_t) { ++start[bucket(v) + 1]; });
        for (std::size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        pairs.resize(count);
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        eachPair([&](double v, std::uint32_t code) { pairs[next[bucket(v)]++] = {v, code}; });
        const auto before = [](const Pair& x, const Pair& y) {
            const double a = x.value, b = y.value;
            return a < b || (a == b && x.code < y.code);
        };
        for (std::size_t k = 0; k + 1 < start.size(); ++k)
            std::sort(pairs.begin() + start[k], pairs.begin() + start[k + 1], before);
    }

    void decode(std::uint32_t code, std::size_t& i, std::size_t& j, Joint& joint) const {
        joint = code % 2 ? Joint::Parallel : Joint::Series;
        i = code / 2 / size();
        j = code / 2 % size();
    }

    ExactValue exactPart(std::size_t i) const { return detail::exactPart(whole[i]); }

    ExactValue exactPair(std::uint32_t code) const {
        std::size_t i, j;
        Joint joint;
        decode(code, i, j, joint);
        const Limb sum = whole[i] + whole[j]; // parts are below 10^18
        if (joint == Joint::Series)
            return {whole256(sum), whole256(1)};
        return {product(whole[i], whole[j]), whole256(sum)};
    }

    ExactValue exact(const Candidate& c) const {
        switch (c.form) {
        case Form::Part:
            return exactPart(c.a);
        case Form::SeriesPair:
            return exactSeries(exactPart(c.a), exactPart(c.b));
        case Form::ParallelPair:
            return exactParallel(exactPart(c.a), exactPart(c.b));
        case Form::PartPlusPair:
            return exactSeries(exactPart(c.a), exactPair(c.z));
        case Form::PartParPair:
            return exactParallel(exactPart(c.a), exactPair(c.z));
        case Form::PairPlusPair:
            return exactSeries(exactPair(c.b), exactPair(c.z));
        case Form::PairParPair:
            return exactParallel(exactPair(c.b), exactPair(c.z));
        case Form::PartPlusPartParPair:
            return exactSeries(exactPart(c.a), exactParallel(exactPart(c.b), exactPair(c.z)));
        case Form::PartParPartPlusPair:
            return exactParallel(exactPart(c.a), exactSeries(exactPart(c.b), exactPair(c.z)));
        }
        throw std::logic_error("unknown form");
    }

    Network partNetwork(std::size_t i) const { return single(parts[i]); }

    Network pairNetwork(std::uint32_t code) const {
        std::size_t i, j;
        Joint joint;
        decode(code, i, j, joint);
        return joined(joint, {partNetwork(i), partNetwork(j)});
    }

    Network network(const Candidate& c) const {
        constexpr Joint S = Joint::Series, P = Joint::Parallel;
        switch (c.form) {
        case Form::Part:
            return partNetwork(c.a);
        case Form::SeriesPair:
            return joined(S, {partNetwork(c.a), partNetwork(c.b)});
        case Form::ParallelPair:
            return joined(P, {partNetwork(c.a), partNetwork(c.b)});
        case Form::PartPlusPair:
            return joined(S, {partNetwork(c.a), pairNetwork(c.z)});
        case Form::PartParPair:
            return joined(P, {partNetwork(c.a), pairNetwork(c.z)});
        case Form::PairPlusPair:
            return joined(S, {pairNetwork(c.b), pairNetwork(c.z)});
        case Form::PairParPair:
            return joined(P, {pairNetwork(c.b), pairNetwork(c.z)});
        case Form::PartPlusPartParPair:
            return joined(S, {partNetwork(c.a), joined(P, {partNetwork(c.b), pairNetwork(c.z)})});
        case Form::PartParPartPlusPair:
            return joined(P, {partNetwork(c.a), joined(S, {partNetwork(c.b), pairNetwork(c.z)})});
        }
        throw std::logic_error("unknown form");
    }
};

namespace {

std::vector<Decimal> checked(std::vector<Decimal> parts) {
    if (parts.empty() || parts.size() > kMaxParts)
        throw std::invalid_argument("a network search takes 1 to " + std::to_string(kMaxParts) +
                                    " parts");
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!(parts[i - 1] < parts[i]))
            throw std::invalid_argument("the parts must be distinct and rising");
    if (digitSpan(parts) > kMaxPartDigits)
        throw std::invalid_argument("the parts need more than " + std::to_string(kMaxPartDigits) +
                                    " digits");
    return parts;
}

} // namespace

NetworkSearch::NetworkSearch(std::vector<Decimal> parts)
    : impl_(std::make_unique<Impl>(checked(std::move(parts)))) {}

NetworkSearch::~NetworkSearch() = default;

namespace {

// The target in the parts' unit: in doubles for the ranking, and for the exact judgement.
struct Target {
    double value;
    ExactTarget exact;
};

Target targetInUnit(const Decimal& target, std::int64_t unit, double smallest, double largest) {
    const std::int64_t shift = target.exponent() - unit; // target = digits × 10^shift units
    const std::string text = target.digits() + "e" + std::to_string(shift);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool outOfRange = error == std::errc::result_out_of_range;
    const bool large = target.magnitude() - unit > 0;
    // Far outside the networks' span only the side counts, and a stand-in keeps the doubles
    // near the networks' scale. Four parts span smallest / 4 … 4 × largest.
    if ((outOfRange && large) || (!outOfRange && value > 16 * largest))
        return {16 * largest, ExactTarget(-1)};
    if ((outOfRange && !large) || (!outOfRange && value < smallest / 16))
        return {smallest / 16, ExactTarget(1)};
    return {value, ExactTarget(Natural::fromDigits(target.digits()) *
                                   Natural::powerOfTen(std::max<std::int64_t>(shift, 0)),
                               Natural::powerOfTen(std::max<std::int64_t>(-shift, 0)))};
}

// Every pair i <= j of one rising sequence of `size` values: for each i, its partners j >= i
// around the crossing that crossing(i, hint) finds. A pair j < i was offered from j; and once
// (i, i) lies beyond the target for certain, every later pair does too.
template <class Crossing, class F, class Id, class J>
void offerSelfPairs(std::size_t size, double target, Crossing crossing, F f, Id id, J& judge) {
    for (std::size_t i = 0, hint = size; i < size && !judge.hit(); ++i) {
        const std::size_t p = crossing(i, hint);
        hint = p;
        if (p <= i && f(i, i) - target > judge.reach())
            break;
        const std::size_t from = std::max(p, i);
        scan(
            from - i, size - i, target, [&](std::size_t k) { return f(i, i + k); },
            [&](std::size_t k) { return id(i, i + k); }, judge);
    }
}

} // namespace

Network NetworkSearch::nearest(const Decimal& target, int count) {
    if (count < 1 || count > 4)
        throw std::invalid_argument("a network has 1 to 4 parts");
    if (count >= 3 && impl_->size() > kMaxPairedParts)
        throw std::invalid_argument("too many parts for a network of three or four");
    if (target.isZero())
        throw std::invalid_argument("a target of zero ohms");
    Impl& s = *impl_;
    Target t = targetInUnit(target, s.units.unit, s.ohms.front(), s.ohms.back());
    const double td = t.value;
    const auto evaluate = [&s](const Candidate& c) { return s.exact(c); };
    Judge<Candidate, decltype(evaluate), KeepFirst> judge(td, t.exact, evaluate, KeepFirst{});

    const std::size_t n = s.size();
    const double* x = s.ohms.data();
    const double* g = s.siemens.data();
    const auto part = [x](std::size_t i) { return x[i]; };
    using Index = std::uint32_t;
    const auto at = [](std::size_t i) { return static_cast<Index>(i); };

    if (count == 1) {
        const std::size_t p = gallopDown(part, n, td);
        scan(
            p, n, td, part,
            [&](std::size_t i) {
                return Candidate{Form::Part, at(i)};
            },
            judge);
        return s.network(judge.best());
    }

    if (count == 2) {
        offerSelfPairs(
            n, td,
            [&](std::size_t a, std::size_t hint) {
                const double z = td - x[a];
                return z <= 0 ? std::size_t{0} : gallopDown(part, hint, z);
            },
            [&](std::size_t a, std::size_t b) { return x[a] + x[b]; },
            [&](std::size_t a, std::size_t b) {
                return Candidate{Form::SeriesPair, at(a), at(b)};
            },
            judge);
        offerSelfPairs(
            n, td,
            [&](std::size_t a, std::size_t hint) {
                const double c = 1 / td - g[a];
                return c <= 0 ? n : gallopDown(part, hint, 1 / c);
            },
            [&](std::size_t a, std::size_t b) { return 1 / (g[a] + g[b]); },
            [&](std::size_t a, std::size_t b) {
                return Candidate{Form::ParallelPair, at(a), at(b)};
            },
            judge);
        return s.network(judge.best());
    }

    s.makePairs();
    const Pair* pairs = s.pairs.data();
    const std::size_t m = s.pairs.size();
    const auto pair = [pairs](std::size_t j) { return double{pairs[j].value}; };

    if (count == 3) {
        for (std::size_t a = 0, hint = m; a < n && !judge.hit(); ++a) {
            if (x[a] - td > judge.reach())
                break;
            const double z = td - x[a];
            const std::size_t p = z <= 0 ? 0 : gallopDown(pair, hint, z);
            hint = p;
            scan(
                p, m, td, [&](std::size_t j) { return x[a] + pair(j); },
                [&](std::size_t j) {
                    return Candidate{Form::PartPlusPair, at(a), 0, pairs[j].code};
                },
                judge);
        }
        for (std::size_t a = 0, hint = m; a < n && !judge.hit(); ++a) {
            const double c = 1 / td - g[a];
            const std::size_t p = c <= 0 ? m : gallopDown(pair, hint, 1 / c);
            hint = p;
            scan(
                p, m, td, [&](std::size_t j) { return 1 / (g[a] + 1 / pair(j)); },
                [&](std::size_t j) {
                    return Candidate{Form::PartParPair, at(a), 0, pairs[j].code};
                },
                judge);
        }
        return s.network(judge.best());
    }

    // Four parts. Two pairs first, a sweep each (their best makes the reach of the rest short).
    offerSelfPairs(
        m, td,
        [&](std::size_t i, std::size_t hint) {
            const double z = td - pair(i);
            return z <= 0 ? std::size_t{0} : gallopDown(pair, hint, z);
        },
        [&](std::size_t i, std::size_t j) { return pair(i) + pair(j); },
        [&](std::size_t i, std::size_t j) {
            return Candidate{Form::PairPlusPair, 0, pairs[i].code, pairs[j].code};
        },
        judge);
    offerSelfPairs(
        m, td,
        [&](std::size_t i, std::size_t hint) {
            const double c = 1 / td - 1 / pair(i);
            return c <= 0 ? m : gallopDown(pair, hint, 1 / c);
        },
        [&](std::size_t i, std::size_t j) { return 1 / (1 / pair(i) + 1 / pair(j)); },
        [&](std::size_t i, std::size_t j) {
            return Candidate{Form::PairParPair, 0, pairs[i].code, pairs[j].code};
        },
        judge);
    // a + (b | z): for each b, a rising; the z that completes the target falls.
    for (std::size_t b = 0; b < n && !judge.hit(); ++b) {
        const double gb = g[b], xb = 1 / gb;
        // a + (b | z) stays below a + b.
        const double low = td - judge.reach();
        std::size_t a = static_cast<std::size_t>(
            std::partition_point(x, x + n, [&](double xa) { return xa + xb < low; }) - x);
        for (std::size_t hint = m; a < n && !judge.hit(); ++a) {
            if (x[a] - td > judge.reach())
                break;
            const double rest = td - x[a], c = rest <= 0 ? 0 : 1 / rest - gb;
            const std::size_t p = rest <= 0 ? 0 : c <= 0 ? m : gallopDown(pair, hint, 1 / c);
            hint = p;
            scan(
                p, m, td, [&](std::size_t j) { return x[a] + 1 / (gb + 1 / pair(j)); },
                [&](std::size_t j) {
                    return Candidate{Form::PartPlusPartParPair, at(a), at(b), pairs[j].code};
                },
                judge);
        }
    }
    // a | (b + z): for each a, b rising; the z that completes the target falls.
    for (std::size_t a = 0; a < n && !judge.hit(); ++a) {
        const double ga = g[a];
        // a | (b + z) stays below a.
        if (1 / ga < td - judge.reach())
            continue;
        const double c = 1 / td - ga, needed = c > 0 ? 1 / c : INFINITY; // b + z
        const double top = pair(m - 1), low = td - judge.reach();
        std::size_t b = static_cast<std::size_t>(
            std::partition_point(x, x + n,
                                 [&](double xb) { return 1 / (ga + 1 / (xb + top)) < low; }) -
            x);
        for (std::size_t hint = m; b < n && !judge.hit(); ++b) {
            const auto f = [&](std::size_t j) { return 1 / (ga + 1 / (x[b] + pair(j))); };
            if (f(0) - td > judge.reach())
                break;
            const double z = needed - x[b];
            const std::size_t p = z <= 0 ? 0 : gallopDown(pair, hint, z);
            hint = p;
            scan(
                p, m, td, f,
                [&](std::size_t j) {
                    return Candidate{Form::PartParPartPlusPair, at(a), at(b), pairs[j].code};
                },
                judge);
        }
    }
    return s.network(judge.best());
}

} // namespace zel
