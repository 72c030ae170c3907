// SPDX-License-Identifier: MIT
#include "zel/resistors/networks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "nearness.h"
#include "zel/integers/quotient.h"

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

// How a candidate is made up: parts a and b, pair z of the table, or pairs b and z. The search
// runs the forms in this order.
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

// A member of a candidate: one of its parts, or one of its pairs of the table.
enum class Member : std::uint8_t { None, PartA, PartB, PairB, PairZ };

// Each form once: `first` joined by `joint` to `swept`, or, where `nested` is set, to part b
// joined that way to pair z. The search holds `first` (and part b) and sweeps `swept` across
// the target; with `bOutside`, part b is held around the loop over `first`, else inside it.
struct Shape {
    Joint joint;
    Member first, swept;
    std::optional<Joint> nested;
    bool bOutside;
};

constexpr Joint S = Joint::Series, P = Joint::Parallel;
constexpr Shape kShapes[] = {
    {S, Member::None, Member::PartA, {}, false},  // a: a sum with nothing
    {S, Member::PartA, Member::PartB, {}, false}, // a + b
    {P, Member::PartA, Member::PartB, {}, false}, // a | b
    {S, Member::PartA, Member::PairZ, {}, false}, // a + z
    {P, Member::PartA, Member::PairZ, {}, false}, // a | z
    {S, Member::PairB, Member::PairZ, {}, false}, // b + z
    {P, Member::PairB, Member::PairZ, {}, false}, // b | z
    {S, Member::PartA, Member::PairZ, P, true},   // a + (b | z), for each b
    {P, Member::PartA, Member::PairZ, S, false},  // a | (b + z), for each a
};

constexpr const Shape& shapeOf(Form form) {
    return kShapes[static_cast<std::size_t>(form)];
}

constexpr bool isPair(Member m) {
    return m == Member::PairB || m == Member::PairZ;
}

constexpr int partsOf(const Shape& shape) {
    const auto parts = [](Member m) { return m == Member::None ? 0 : isPair(m) ? 2 : 1; };
    return parts(shape.first) + parts(shape.swept) + (shape.nested ? 1 : 0);
}

struct Candidate {
    Form form = Form::Part;
    std::uint32_t a = 0, b = 0, z = 0;
};

// A two-part value of the table: parts i <= j in series or in parallel, packed in the code,
// which rises with (i, j, parallel): (i × 2^11 + j) × 2, + 1 in parallel. The top bit of `tag`
// says that the value is exactly the one before it in the table.
constexpr int kPartBits = 11;
static_assert(kMaxPairedParts <= (std::size_t{1} << kPartBits));
constexpr std::uint32_t kSameAsBefore = std::uint32_t{1} << 31;

struct [[gnu::packed]] Pair {
    double value;
    std::uint32_t tag;
    std::uint32_t code() const { return tag & ~kSameAsBefore; }
    bool sameAsBefore() const { return tag & kSameAsBefore; }
};

constexpr std::uint32_t pairCode(std::size_t i, std::size_t j, bool parallel) {
    return static_cast<std::uint32_t>(((i << kPartBits | j) << 1) | parallel);
}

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

    // A pair's value in the doubles' own arithmetic: within a unit in the last place or two
    // of the exact one, and not the same bits on every CPU (the x87 rounds a quotient twice).
    double pairGuess(std::size_t i, std::size_t j, bool parallel) const {
        return parallel ? ohms[i] * ohms[j] / (ohms[i] + ohms[j]) : ohms[i] + ohms[j];
    }

    // A pair's value as the double nearest the exact one, ties to even: the same bits wherever
    // it is worked out. Series: a whole number below 2^61. Parallel: wi·wj / (wi + wj), the
    // guess proved or mended in whole numbers.
    double pairValue(std::size_t i, std::size_t j, bool parallel) const {
        const std::uint64_t sum = whole[i] + whole[j];
        if (!parallel)
            return static_cast<double>(sum);
        return checkedQuotient(mulWide(whole[i], whole[j]), sum, pairGuess(i, j, true));
    }

    // The table is sorted by buckets of the values' bit patterns, which rise with the values:
    // one pass counts each bucket of the guesses, a second puts every value straight into its
    // guess's bucket, and one pass of insertions puts the few values that a guess misplaced, and
    // the few in each bucket, in order. No second table is needed, and equal values keep the
    // order of their codes.
    void makePairs() {
        if (!pairs.empty())
            return;
        const std::size_t n = size(), count = n * (n + 1);
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        // The smallest value is the smallest part with itself in parallel, the largest the
        // largest with itself in series.
        const std::uint64_t low = bits(pairValue(0, 0, true));
        const std::uint64_t high = bits(pairValue(n - 1, n - 1, false));
        int shift = 0;
        while (((high - low) >> shift) > count / 4)
            ++shift;
        const std::uint64_t last = (high - low) >> shift;
        const auto bucket = [&](double v) {
            const std::uint64_t b = bits(v);
            return b <= low ? 0 : b >= high ? last : (b - low) >> shift;
        };
        std::vector<std::uint32_t> start(last + 2, 0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i; j < n; ++j) {
                ++start[bucket(pairGuess(i, j, false)) + 1];
                ++start[bucket(pairGuess(i, j, true)) + 1];
            }
        for (std::size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        pairs.resize(count);
        std::vector<std::uint32_t>& next = start;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i; j < n; ++j)
                for (const bool parallel : {false, true}) {
                    const double guess = pairGuess(i, j, parallel);
                    const double value = parallel ? checkedQuotient(mulWide(whole[i], whole[j]),
                                                                    whole[i] + whole[j], guess)
                                                  : static_cast<double>(whole[i] + whole[j]);
                    pairs[next[bucket(guess)]++] = {value, pairCode(i, j, parallel)};
                }
        start = {};
        for (std::size_t k = 1; k < count; ++k) {
            const Pair p = pairs[k];
            std::size_t m = k;
            for (; m > 0 && (p.value < pairs[m - 1].value ||
                             (p.value == pairs[m - 1].value && p.tag < pairs[m - 1].tag));
                 --m)
                pairs[m] = pairs[m - 1];
            pairs[m] = p;
        }
        // Equal values differ in the doubles by nothing: the sweeps pass over such runs.
        for (std::size_t k = 1; k < count; ++k)
            if (pairs[k].value == pairs[k - 1].value &&
                equalPairs(pairs[k].code(), pairs[k - 1].code()))
                pairs[k].tag |= kSameAsBefore;
    }

    void decode(std::uint32_t code, std::size_t& i, std::size_t& j, Joint& joint) const {
        joint = code % 2 ? Joint::Parallel : Joint::Series;
        i = code >> (kPartBits + 1);
        j = (code >> 1) & ((std::uint32_t{1} << kPartBits) - 1);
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

    Network partNetwork(std::size_t i) const { return single(parts[i]); }

    // Whether candidate c takes no part more often than `held` says there are.
    bool fits(const Candidate& c, std::span<const std::uint64_t> held) const {
        std::array<std::uint32_t, 4> used{};
        std::size_t n = 0;
        const auto part = [&](std::uint32_t i) { used[n++] = i; };
        const auto pair = [&](std::uint32_t code) {
            std::size_t i, j;
            Joint joint;
            decode(code, i, j, joint);
            part(static_cast<std::uint32_t>(i));
            part(static_cast<std::uint32_t>(j));
        };
        const auto member = [&](Member m) {
            if (m == Member::PartA)
                part(c.a);
            else if (m == Member::PartB)
                part(c.b);
            else if (isPair(m))
                pair(m == Member::PairB ? c.b : c.z);
        };
        const Shape& shape = shapeOf(c.form);
        member(shape.first);
        member(shape.swept);
        if (shape.nested)
            part(c.b);
        for (std::size_t k = 0; k < n; ++k)
            if (static_cast<std::uint64_t>(std::count(used.begin(), used.begin() + n, used[k])) >
                held[used[k]])
                return false;
        return true;
    }

    // Of two exactly as near candidates, < 0 when c comes first. The order is exact, and it is
    // the search's own where the search stops at the first hit: the form, the members held (in
    // the order they are held: parts by index, pairs by value, then code), a value above the
    // target before one below, then the member swept. The doubles' order never decides it: the
    // x87 finds the crossing of a sweep elsewhere and would see a tie from the other end.
    int tieOrder(const Candidate& c, const Candidate& best, int side, int bestSide) const {
        if (c.form != best.form)
            return c.form < best.form ? -1 : 1;
        const auto pairKey = [&](std::uint32_t code) {
            std::size_t i, j;
            Joint joint;
            decode(code, i, j, joint);
            return std::pair(pairValue(i, j, joint == Joint::Parallel), code);
        };
        const auto compare = [](const auto& x, const auto& y) { return x < y ? -1 : y < x; };
        const auto comparePairs = [&](std::uint32_t x, std::uint32_t y) {
            return x == y ? 0 : compare(pairKey(x), pairKey(y));
        };
        int order = 0;
        switch (c.form) {
        case Form::PairPlusPair:
        case Form::PairParPair:
            order = comparePairs(c.b, best.b);
            break;
        case Form::PartPlusPartParPair:
            order = compare(std::pair(c.b, c.a), std::pair(best.b, best.a));
            break;
        case Form::PartParPartPlusPair:
            order = compare(std::pair(c.a, c.b), std::pair(best.a, best.b));
            break;
        case Form::Part:
            break;
        default:
            order = compare(c.a, best.a);
        }
        if (order != 0)
            return order;
        if (side != bestSide)
            return side > bestSide ? -1 : 1;
        const Shape& shape = shapeOf(c.form);
        if (isPair(shape.swept))
            return compare(c.z, best.z);
        return compare(shape.swept == Member::PartA ? c.a : c.b,
                       shape.swept == Member::PartA ? best.a : best.b);
    }

    // Whether two pairs of the table have exactly the same value, decided in whole numbers.
    bool equalPairs(std::uint32_t x, std::uint32_t y) const {
        if (x == y)
            return true;
        std::size_t i, j, k, l;
        Joint joint;
        decode(x, i, j, joint);
        decode(y, k, l, joint);
        const std::uint64_t sumX = whole[i] + whole[j], sumY = whole[k] + whole[l];
        if (x % 2 == 0 && y % 2 == 0)
            return sumX == sumY;
        if (x % 2 != y % 2) { // a sum s = wi·wj / (wi + wj), as 1.6M + 50k = 3.3M | 3.3M
            const auto [s, pi, pj, sum] =
                x % 2 ? std::tuple(sumY, i, j, sumX) : std::tuple(sumX, k, l, sumY);
            const U128 a = mulWide(whole[pi], whole[pj]), b = mulWide(s, sum);
            return a.hi == b.hi && a.lo == b.lo;
        }
        // wi·wj / (wi + wj) = wk·wl / (wk + wl)
        return times(product(whole[i], whole[j]), whole256(sumY)) ==
               times(product(whole[k], whole[l]), whole256(sumX));
    }

    // The whole value of a candidate of parts in series alone (below 4 × 10^18), or none.
    std::optional<std::uint64_t> seriesSum(const Candidate& c) const {
        const auto pair = [&](std::uint32_t code) -> std::optional<std::uint64_t> {
            if (code % 2)
                return std::nullopt;
            std::size_t i, j;
            Joint joint;
            decode(code, i, j, joint);
            return whole[i] + whole[j];
        };
        switch (c.form) {
        case Form::Part:
            return whole[c.a];
        case Form::SeriesPair:
            return whole[c.a] + whole[c.b];
        case Form::PartPlusPair:
            if (const auto z = pair(c.z))
                return whole[c.a] + *z;
            return std::nullopt;
        case Form::PairPlusPair: {
            const auto b = pair(c.b), z = pair(c.z);
            if (b && z)
                return *b + *z;
            return std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }

    // True only where c's value is exactly best's, as their members or sums show: a form's
    // members exactly equal one by one, or both all in series with the same sum. False where
    // it takes their exact values to know.
    bool equalValues(const Candidate& c, const Candidate& best) const {
        if (c.form == best.form) {
            const Shape& shape = shapeOf(c.form);
            const auto same = [&](Member m) {
                switch (m) {
                case Member::None:
                    return true;
                case Member::PartA:
                    return c.a == best.a;
                case Member::PartB:
                    return c.b == best.b;
                case Member::PairB:
                    return equalPairs(c.b, best.b);
                case Member::PairZ:
                    return equalPairs(c.z, best.z);
                }
                return false;
            };
            if (same(shape.first) && same(shape.swept) && (!shape.nested || c.b == best.b))
                return true;
        }
        const auto x = seriesSum(c);
        if (!x)
            return false;
        const auto y = seriesSum(best);
        return y && *x == *y;
    }

    Network pairNetwork(std::uint32_t code) const {
        std::size_t i, j;
        Joint joint;
        decode(code, i, j, joint);
        return joined(joint, {partNetwork(i), partNetwork(j)});
    }

    // A candidate built from its shape: `make` gives a part's or a pair's value and joins two.
    template <class Make> auto build(const Candidate& c, Make make) const {
        const Shape& shape = shapeOf(c.form);
        const auto member = [&](Member m) {
            return isPair(m) ? make.pair(m == Member::PairB ? c.b : c.z)
                             : make.part(m == Member::PartA ? c.a : c.b);
        };
        if (shape.first == Member::None)
            return member(shape.swept);
        auto rest = member(shape.swept);
        if (shape.nested)
            rest = make.join(*shape.nested, make.part(c.b), std::move(rest));
        return make.join(shape.joint, member(shape.first), std::move(rest));
    }

    ExactValue exact(const Candidate& c) const {
        struct {
            const Impl& s;
            ExactValue part(std::size_t i) const { return s.exactPart(i); }
            ExactValue pair(std::uint32_t code) const { return s.exactPair(code); }
            ExactValue join(Joint joint, const ExactValue& x, const ExactValue& y) const {
                return joint == Joint::Series ? exactSeries(x, y) : exactParallel(x, y);
            }
        } make{*this};
        return build(c, make);
    }

    Network network(const Candidate& c) const {
        struct {
            const Impl& s;
            Network part(std::size_t i) const { return s.partNetwork(i); }
            Network pair(std::uint32_t code) const { return s.pairNetwork(code); }
            Network join(Joint joint, Network x, Network y) const {
                return joined(joint, {std::move(x), std::move(y)});
            }
        } make{*this};
        return build(c, make);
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

// The values a sweep runs over, rising: the parts, the pairs of the table, or part b joined to
// each pair. `find` gives the first position whose value is at least v, searched from the hint
// downwards (see gallopDown), 0 for a v <= 0.
struct PartValues {
    const double* x;
    const double* g;
    std::size_t size;
    double value(std::size_t j) const { return x[j]; }
    double conductance(std::size_t j) const { return g[j]; }
    bool same(std::size_t) const { return false; } // parts are distinct
    std::size_t find(double v, std::size_t hint) const {
        return v <= 0 ? 0 : gallopDown([this](std::size_t j) { return x[j]; }, hint, v);
    }
};

struct PairValues {
    const Pair* pairs;
    std::size_t size;
    double value(std::size_t j) const { return pairs[j].value; }
    double conductance(std::size_t j) const { return 1 / value(j); }
    bool same(std::size_t j) const { return pairs[j].sameAsBefore(); }
    std::size_t find(double v, std::size_t hint) const {
        return v <= 0 ? 0 : gallopDown([this](std::size_t j) { return value(j); }, hint, v);
    }
};

template <Joint kJoint> struct PartWithPairs {
    double x, g; // part b
    PairValues z;
    std::size_t size; // z's
    double value(std::size_t j) const {
        return kJoint == S ? x + z.value(j) : 1 / (g + z.conductance(j));
    }
    double conductance(std::size_t j) const {
        return kJoint == S ? 1 / (x + z.value(j)) : g + z.conductance(j);
    }
    bool same(std::size_t j) const { return z.same(j); }
    std::size_t find(double v, std::size_t hint) const {
        if constexpr (kJoint == S)
            return z.find(v - x, hint);
        if (v <= 0)
            return 0;
        const double c = 1 / v - g; // b | z = v
        return c <= 0 ? z.size : z.find(1 / c, hint);
    }
};

// A held member: its value and conductance.
struct Held {
    double x = 0, g = 0;
};

// One sweep: for each held member o (rising, from the first whose candidates can reach the
// target), the candidates o joined to values(o)[j] for j from `self ? o : 0`, offered outwards
// from where they cross the target. Once o's lowest candidate lies beyond the target for
// certain, every later one does too. Flattened, so that the scans run as tight loops.
template <Joint kJoint, class HeldAt, class ValuesAt, class Id, class J>
[[gnu::flatten]] void sweep(std::size_t count, bool self, double target, HeldAt heldAt,
                            ValuesAt valuesAt, Id id, J& judge) {
    const auto value = [](const Held& h, const auto& values, std::size_t j) {
        return kJoint == S ? h.x + values.value(j) : 1 / (h.g + values.conductance(j));
    };
    const double low = target - judge.reach();
    std::size_t o = gallopDown(
        [&](std::size_t i) {
            const auto values = valuesAt(i);
            return value(heldAt(i), values, values.size - 1);
        },
        count, low);
    for (std::size_t hint = std::numeric_limits<std::size_t>::max(); o < count && !judge.hit();
         ++o) {
        const Held h = heldAt(o);
        const auto values = valuesAt(o);
        const std::size_t first = self ? o : 0;
        if (value(h, values, first) - target > judge.reach())
            break;
        const double c = 1 / target - h.g; // in parallel, the conductance that makes up the target
        hint = std::min(hint, values.size);
        const std::size_t p = kJoint == S ? values.find(target - h.x, hint)
                              : c <= 0    ? values.size
                                          : values.find(1 / c, hint);
        hint = p;
        scan(
            std::max(p, first) - first, values.size - first, target,
            [&](std::size_t k) { return value(h, values, first + k); },
            [&](std::size_t k) { return id(o, first + k); },
            [&](std::size_t k) { return values.same(first + k); }, judge);
    }
}

// The sweeps of one form, as its shape says: one, or one for each part b or a held around it.
template <Form kForm, class Search, class J>
void sweepForm(const Search& s, double target, J& judge) {
    constexpr Shape shape = shapeOf(kForm);
    const PartValues parts{s.ohms.data(), s.siemens.data(), s.size()};
    const PairValues pairs{s.pairs.data(), s.pairs.size()};
    const auto index = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    const auto code = [&](std::size_t i) { return pairs.pairs[i].code(); };
    const auto held = [&](std::size_t i) {
        if constexpr (shape.first == Member::None)
            return Held{};
        else if constexpr (isPair(shape.first))
            return Held{pairs.value(i), pairs.conductance(i)};
        else
            return Held{parts.value(i), parts.conductance(i)};
    };
    if constexpr (!shape.nested) {
        const auto values = [&] {
            if constexpr (isPair(shape.swept))
                return pairs;
            else
                return parts;
        }();
        const std::size_t count = shape.first == Member::None ? 1
                                  : isPair(shape.first)       ? pairs.size
                                                              : parts.size;
        constexpr bool self =
            shape.first != Member::None && isPair(shape.first) == isPair(shape.swept);
        const auto id = [&](std::size_t o, std::size_t j) {
            Candidate c{kForm};
            (isPair(shape.first) ? c.b : c.a) = isPair(shape.first) ? code(o) : index(o);
            (shape.swept == Member::PartA ? c.a
             : isPair(shape.swept)        ? c.z
                                          : c.b) = isPair(shape.swept) ? code(j) : index(j);
            return c;
        };
        sweep<shape.joint>(
            count, self, target, held, [&](std::size_t) { return values; }, id, judge);
    } else {
        const auto withB = [&](std::size_t b) {
            return PartWithPairs<*shape.nested>{parts.x[b], parts.g[b], pairs, pairs.size};
        };
        for (std::size_t k = 0; k < parts.size && !judge.hit(); ++k) {
            if constexpr (shape.bOutside)
                sweep<shape.joint>(
                    parts.size, false, target, held, [&](std::size_t) { return withB(k); },
                    [&](std::size_t o, std::size_t j) {
                        return Candidate{kForm, index(o), index(k), code(j)};
                    },
                    judge);
            else
                sweep<shape.joint>(
                    parts.size, false, target, [&](std::size_t) { return held(k); }, withB,
                    [&](std::size_t o, std::size_t j) {
                        return Candidate{kForm, index(k), index(o), code(j)};
                    },
                    judge);
        }
    }
}

// The forms of `count` parts, in their order.
template <class Search, class J, std::size_t... kForms>
void sweepForms(const Search& s, double target, int count, J& judge,
                std::index_sequence<kForms...>) {
    ((partsOf(kShapes[kForms]) == count ? sweepForm<static_cast<Form>(kForms)>(s, target, judge)
                                        : void()),
     ...);
}

} // namespace

namespace {

template <class Admit>
std::optional<Candidate> searchNearest(NetworkSearch::Impl& s, const Decimal& target, int count,
                                       Admit admit) {
    if (count < 1 || count > 4)
        throw std::invalid_argument("a network has 1 to 4 parts");
    if (count >= 3 && s.size() > kMaxPairedParts)
        throw std::invalid_argument("too many parts for a network of three or four");
    if (target.isZero())
        throw std::invalid_argument("a target of zero ohms");
    Target t = targetInUnit(target, s.units.unit, s.ohms.front(), s.ohms.back());
    const auto evaluate = [&s](const Candidate& c) { return s.exact(c); };
    const auto prefer = [&s](const Candidate& c, const Candidate& best, int side, int bestSide) {
        return s.tieOrder(c, best, side, bestSide);
    };
    const auto equal = [&s](const Candidate& c, const Candidate& best) {
        return s.equalValues(c, best);
    };
    Judge<Candidate, decltype(evaluate), decltype(prefer), Admit, decltype(equal)> judge(
        t.value, t.exact, evaluate, prefer, admit, equal);
    if (count >= 3)
        s.makePairs();
    sweepForms(s, t.value, count, judge, std::make_index_sequence<std::size(kShapes)>{});
    if (!judge.any())
        return std::nullopt;
    return judge.best();
}

} // namespace

Network NetworkSearch::nearest(const Decimal& target, int count) {
    return impl_->network(*searchNearest(*impl_, target, count, AdmitAll{}));
}

std::optional<Network> NetworkSearch::nearest(const Decimal& target, int count,
                                              std::span<const std::uint64_t> held) {
    if (held.empty())
        return nearest(target, count);
    if (held.size() != impl_->size())
        throw std::invalid_argument("a count for each part");
    const Impl& s = *impl_;
    const std::optional<Candidate> best = searchNearest(
        *impl_, target, count, [&s, held](const Candidate& c) { return s.fits(c, held); });
    if (!best)
        return std::nullopt;
    return s.network(*best);
}

} // namespace zel
