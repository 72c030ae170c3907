// SPDX-License-Identifier: MIT
#include "zel/resistors/divider_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <string>
#include <tuple>

#include "nearness.h"
#include "zel/resistors/divider_steps.h"
#include "zel/resistors/parts.h"

namespace zel {

namespace {

Fraction one() {
    return Fraction::of(Decimal("1", 0));
}

Fraction half(const Fraction& value) {
    return value * Fraction{Natural(1), Natural(2), 0};
}

// R2 with the load across it.
Fraction bottomOf(const Fraction& r2, const std::optional<Fraction>& load) {
    return load ? r2 * *load / (r2 + *load) : r2;
}

Fraction dividedOf(const Fraction& vin, const Fraction& r1, const Fraction& r2,
                   const std::optional<Fraction>& load) {
    const Fraction bottom = bottomOf(r2, load);
    return vin * bottom / (r1 + bottom);
}

double toDouble(const Decimal& value, std::int64_t shift) {
    if (value.isZero())
        return 0;
    const std::string text = value.digits() + "e" + std::to_string(value.exponent() + shift);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

double toDouble(const std::optional<Decimal>& value, std::int64_t shift) {
    return value ? toDouble(*value, shift) : 0;
}

double toDouble(const std::optional<Fraction>& value) {
    return value && !value->isZero() ? toDouble(roundSignificant(*value, 17), 0) : 0;
}

bool isPercentBelowHundred(const std::optional<Decimal>& percent) {
    return !percent || (!percent->isZero() && *percent < Decimal("1", 2));
}

void check(const DividerQuery& q) {
    switch (q.circuit) {
    case Circuit::Divider:
        if (q.vout.isZero() || !(q.vout < q.vin))
            throw std::invalid_argument("a divider needs 0 < Vout < Vin");
        break;
    case Circuit::Feedback:
    case Circuit::AdjustPin:
        if (q.vin.isZero() || !(q.vin < q.vout) || q.pinHigh < q.pinLow)
            throw std::invalid_argument("a regulator needs 0 < Vref < Vout and a pin's range");
        break;
    case Circuit::NonInverting:
        if (!(Decimal("1", 0) < q.vout) || q.vin != Decimal("1", 0))
            throw std::invalid_argument("a non-inverting gain is above 1");
        break;
    case Circuit::Inverting:
        if (q.vout.isZero() || q.vin != Decimal("1", 0))
            throw std::invalid_argument("an inverting gain is above 0");
        break;
    }
    if (!isPercentBelowHundred(q.tolerance) || !isPercentBelowHundred(q.vinTolerance) ||
        !isPercentBelowHundred(q.loadTolerance))
        throw std::invalid_argument("a tolerance must lie between 0 and 100 %");
    if ((q.load && q.load->isZero()) ||
        (q.within && (q.within->isZero() || !(q.tolerance || q.drift))))
        throw std::invalid_argument("a load of zero, or a bound without a tolerance");
    if ((q.load || q.loadTolerance) && q.circuit != Circuit::Divider)
        throw std::invalid_argument("a load is a divider's");
    if (q.drift && !(*q.drift < one()))
        throw std::invalid_argument("a drift of all of a part's value");
    if (q.currentLow.has_value() != q.currentHigh.has_value() ||
        (q.currentHigh && (q.currentHigh->isZero() || *q.currentHigh < *q.currentLow)))
        throw std::invalid_argument("a current window no current lies in");
    if (q.top < 1 || q.top > kMaxTop)
        throw std::invalid_argument("a count of pairs outside 1 to 20");
    if (q.positionParts < 1 || q.positionParts > 2)
        throw std::invalid_argument("a position of one or two parts");
}

// How far a pair's worst case lies from the wanted output: the larger of its distances below
// and above, zero for a side that does not reach past it.
Fraction worstDistance(const Bounds& worst, const Fraction& wanted) {
    const Fraction below = worst.min < wanted ? difference(wanted, worst.min) : Fraction{};
    const Fraction above = wanted < worst.max ? difference(worst.max, wanted) : Fraction{};
    return below < above ? above : below;
}

Bounds boundsOrExact(const Fraction& value, const std::optional<Decimal>& percent) {
    return percent ? boundsOf(value, *percent) : Bounds{value, value};
}

} // namespace

namespace divider_steps {

Fraction Positions::exact(std::uint32_t k) const {
    const Position& p = at[k];
    const Fraction a = Fraction::of(parts[p.first]);
    if (p.parts == 1)
        return a;
    const Fraction b = Fraction::of(parts[p.second]);
    return p.parallel ? a * b / (a + b) : a + b;
}

Network Positions::network(std::uint32_t k) const {
    const Position& p = at[k];
    if (p.parts == 1)
        return single(parts[p.first]);
    return joined(p.parallel ? Joint::Parallel : Joint::Series,
                  {single(parts[p.first]), single(parts[p.second])});
}

namespace {

// One part before two, series before parallel, then by the parts: an order of forms that
// needs no value.
auto formOf(const Position& p) {
    return std::tuple(p.parts, p.parallel, p.first, p.second);
}

} // namespace

Positions positionsOf(std::span<const Decimal> parts, int perPosition) {
    const detail::PartsInUnit units(parts);
    Positions positions{parts, units.unit, {}, {}, units.whole};
    if (perPosition == 1) {
        positions.ohms = units.ohms;
        for (std::uint32_t i = 0; i < parts.size(); ++i)
            positions.at.push_back({i, i, 1, false});
        return positions;
    }
    struct Placed {
        double ohms;
        Position at;
    };
    std::vector<Placed> placed;
    const std::size_t n = parts.size();
    placed.reserve(n + n * (n + 1));
    for (std::uint32_t i = 0; i < n; ++i) {
        const double a = units.ohms[i];
        placed.push_back({a, {i, i, 1, false}});
        for (std::uint32_t j = i; j < n; ++j) {
            const double b = units.ohms[j];
            placed.push_back({a + b, {i, j, 2, false}});
            placed.push_back({a * b / (a + b), {i, j, 2, true}});
        }
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& u, const Placed& v) {
        return u.ohms != v.ohms ? u.ohms < v.ohms : formOf(u.at) < formOf(v.at);
    });
    positions.ohms.reserve(placed.size());
    positions.at.reserve(placed.size());
    for (const Placed& p : placed) {
        positions.ohms.push_back(p.ohms);
        positions.at.push_back(p.at);
    }
    return positions;
}

double RatioQuery::ratio(double r1, double r2) const {
    switch (circuit) {
    case Circuit::Divider: {
        const double r = load > 0 ? r2 * load / (r2 + load) : r2;
        return r / (r1 + r);
    }
    case Circuit::Feedback:
        return 1 + r1 / r2 + pin * r1;
    case Circuit::AdjustPin:
        return 1 + r2 / r1 + pin * r2;
    case Circuit::NonInverting:
        return 1 + r1 / r2;
    case Circuit::Inverting:
        return r1 / r2;
    }
    return 0;
}

RatioBounds RatioQuery::corners(double r1, double r2) const {
    const double low = (1 - tolerance) * (1 - drift), high = (1 + tolerance) * (1 + drift);
    const double a = r1 * low, A = r1 * high, b = r2 * low, B = r2 * high;
    switch (circuit) {
    case Circuit::Divider: {
        const auto out = [](double x, double y, double l) {
            const double r = l > 0 ? y * l / (y + l) : y;
            return r / (x + r);
        };
        return {(1 - vinTolerance) * out(A, b, load * (1 - loadTolerance)),
                (1 + vinTolerance) * out(a, B, load * (1 + loadTolerance))};
    }
    case Circuit::Feedback:
        return {(1 - vinTolerance) * (1 + a / B) + pinLo * a,
                (1 + vinTolerance) * (1 + A / b) + pinHi * A};
    case Circuit::AdjustPin:
        return {(1 - vinTolerance) * (1 + b / A) + pinLo * b,
                (1 + vinTolerance) * (1 + B / a) + pinHi * B};
    case Circuit::NonInverting:
        return {1 + a / B, 1 + A / b};
    case Circuit::Inverting:
        return {a / B, A / b};
    }
    return {0, 0};
}

bool RatioQuery::rising() const {
    return circuit == Circuit::Divider || circuit == Circuit::AdjustPin;
}

double RatioQuery::current(double r1, double r2) const {
    switch (circuit) {
    case Circuit::Divider:
        return 1 / (r1 + r2);
    case Circuit::Feedback:
        return 1 / r2 + pin;
    case Circuit::AdjustPin:
        return 1 / r1;
    default:
        return 0;
    }
}

RatioQuery ratioQuery(const DividerQuery& q, std::int64_t unit) {
    const std::int64_t scale = -q.vin.magnitude();
    const double vin = toDouble(q.vin, scale);
    RatioQuery r{toDouble(q.vout, scale) / vin, toDouble(q.load, -unit),
                 toDouble(q.tolerance, -2),     toDouble(q.vinTolerance, -2),
                 toDouble(q.within, -2),        static_cast<std::size_t>(q.top)};
    r.circuit = q.circuit;
    r.loadTolerance = toDouble(q.loadTolerance, -2);
    r.drift = toDouble(q.drift);
    // A current I is I × 10^unit / Vin: that of a resistance r of the unit at Vin is 1 / r.
    r.pinLo = toDouble(q.pinLow, unit + scale) / vin;
    r.pinHi = toDouble(q.pinHigh, unit + scale) / vin;
    r.pin = (r.pinLo + r.pinHi) / 2;
    if (q.currentHigh) {
        r.currentLo = toDouble(q.currentLow, unit + scale) / vin;
        r.currentHi = toDouble(q.currentHigh, unit + scale) / vin;
    }
    return r;
}

Verdict withinInDoubles(const RatioBounds& c, const RatioQuery& q, double slack) {
    const double floor = q.wanted * (1 - q.within), ceiling = q.wanted * (1 + q.within);
    return {c.lo >= floor + slack && c.hi <= ceiling - slack,
            c.lo >= floor - slack && c.hi <= ceiling + slack};
}

namespace {

// The `top` smallest keys of certain candidates, one for each output that doubles tell apart
// for certain: outputs nearer than `near` count as one, and an output between `near` and
// three times it from one already counted is not counted at all. So the keys stand for as many
// exactly distinct outputs as they are, or more, and the bar is never below the true one.
class DistinctBar {
public:
    explicit DistinctBar(std::size_t top) : top_(top) {}

    double bar() const { return bar_; }

    void add(double key, double output) {
        const double near = 4 * kSlack * (1 + std::fabs(output));
        bool apart = true;
        for (Entry& e : entries_) {
            const double d = std::fabs(e.output - output);
            if (d <= near) {
                e.key = std::min(e.key, key);
                settle();
                return;
            }
            apart = apart && d > 3 * near;
        }
        if (!apart)
            return;
        entries_.push_back({key, output});
        if (entries_.size() > top_)
            entries_.erase(
                std::max_element(entries_.begin(), entries_.end(),
                                 [](const Entry& u, const Entry& v) { return u.key < v.key; }));
        settle();
    }

private:
    struct Entry {
        double key, output;
    };
    // The bar, kept: it is asked for at every pair.
    void settle() {
        if (entries_.size() < top_)
            return;
        bar_ = 0;
        for (const Entry& e : entries_)
            bar_ = std::max(bar_, e.key);
    }
    std::size_t top_;
    std::vector<Entry> entries_;
    double bar_ = INFINITY;
};

// The scan: every R1 with the R2s either side of the wanted output, outwards until the pairs
// beyond need not be seen. It keeps the keys of the `top` best distinct outputs of certain
// candidates as the bar, and every candidate that may clear it.
class Scan {
public:
    Scan(std::span<const double> ohms, const RatioQuery& q, Rank rank, bool filter)
        : x_(ohms), q_(q), rank_(rank), filter_(filter), best_(q.top) {}

    std::vector<Candidate> run() {
        for (std::size_t a = 0; a < x_.size(); ++a) {
            const std::size_t at = boundary(a);
            for (std::size_t b = at; b < x_.size() && offer(a, b); ++b) {
            }
            for (std::size_t b = at; b-- > 0 && offer(a, b);) {
            }
        }
        const double last = best_.bar();
        std::erase_if(pool_, [&](const Candidate& c) { return !mayClear(c.key, last); });
        return std::move(pool_);
    }

private:
    // The first R2 at or past the wanted output, in the direction the output takes with R2.
    std::size_t boundary(std::size_t a) const {
        const double r1 = x_[a], w = q_.wanted;
        const auto at = q_.rising()
                            ? std::partition_point(x_.begin(), x_.end(),
                                                   [&](double r2) { return q_.ratio(r1, r2) < w; })
                            : std::partition_point(x_.begin(), x_.end(),
                                                   [&](double r2) { return q_.ratio(r1, r2) > w; });
        return static_cast<std::size_t>(at - x_.begin());
    }

    bool mayClear(double key, double bar) const { return key - kSlack * (q_.wanted + key) <= bar; }

    // Offers (a, b); false once the pairs beyond it in its direction need not be seen.
    bool offer(std::size_t a, std::size_t b) {
        const double w = q_.wanted;
        const double output = q_.ratio(x_[a], x_[b]);
        const double d = std::fabs(output - w);
        const double slack = kSlack * (w + d);
        if (d - slack > best_.bar() || (filter_ && d - slack > w * q_.within))
            return false;
        bool certain = true;
        if (q_.currentHi > 0) {
            const double i = q_.current(x_[a], x_[b]);
            constexpr double s = 0x1p-30;
            if (i < q_.currentLo * (1 - s) || i > q_.currentHi * (1 + s))
                return true;
            certain = i >= q_.currentLo * (1 + s) && i <= q_.currentHi * (1 - s);
        }
        double key = d;
        Verdict verdict;
        if (rank_ == Rank::Worst || filter_) {
            const RatioBounds c = q_.corners(x_[a], x_[b]);
            if (rank_ == Rank::Worst)
                key = std::max(w - c.lo, c.hi - w);
            if (filter_)
                verdict = withinInDoubles(c, q_, slack);
        }
        if (verdict.possible && mayClear(key, best_.bar())) {
            pool_.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), key});
            if (certain && verdict.certain)
                best_.add(key, output);
        }
        return true;
    }

    std::span<const double> x_;
    const RatioQuery& q_;
    Rank rank_;
    bool filter_;
    DistinctBar best_;
    std::vector<Candidate> pool_;
};

} // namespace

std::vector<Candidate> scanPairs(std::span<const double> ohms, const RatioQuery& q, Rank rank,
                                 bool filter) {
    return Scan(ohms, q, rank, filter).run();
}

ExactQuery exactQuery(const DividerQuery& q) {
    ExactQuery exact;
    exact.vin = Fraction::of(q.vin);
    exact.wanted = Fraction::of(q.vout);
    exact.tolerance = q.tolerance;
    exact.vinTolerance = q.vinTolerance;
    if (q.load)
        exact.load = Fraction::of(*q.load);
    if (q.within)
        exact.window = windowOf(exact.wanted, *q.within);
    exact.circuit = q.circuit;
    exact.loadTolerance = q.loadTolerance;
    exact.drift = q.drift;
    exact.pinLow = Fraction::of(q.pinLow);
    exact.pinHigh = Fraction::of(q.pinHigh);
    exact.pin = half(exact.pinLow + exact.pinHigh);
    if (q.currentHigh)
        exact.current = Bounds{Fraction::of(*q.currentLow), Fraction::of(*q.currentHigh)};
    return exact;
}

Fraction outputOf(const Fraction& a, const Fraction& b, const ExactQuery& q) {
    switch (q.circuit) {
    case Circuit::Divider:
        return dividedOf(q.vin, a, b, q.load);
    case Circuit::Feedback:
        return q.vin * (a + b) / b + q.pin * a;
    case Circuit::AdjustPin:
        return q.vin * (a + b) / a + q.pin * b;
    case Circuit::NonInverting:
        return q.vin * (a + b) / b;
    case Circuit::Inverting:
        return q.vin * a / b;
    }
    return {};
}

Fraction currentOf(const Fraction& a, const Fraction& b, const ExactQuery& q) {
    switch (q.circuit) {
    case Circuit::Divider:
        return q.vin / (a + b);
    case Circuit::Feedback:
        return q.vin / b + q.pin;
    case Circuit::AdjustPin:
        return q.vin / a;
    default:
        return {};
    }
}

namespace {

// A part's value with its tolerance and its drift: (1 ∓ t)(1 ∓ d) of it.
Bounds partBounds(const Fraction& value, const ExactQuery& q) {
    Bounds b = boundsOrExact(value, q.tolerance);
    if (q.drift) {
        b.min = b.min * difference(one(), *q.drift);
        b.max = b.max * (one() + *q.drift);
    }
    return b;
}

} // namespace

Bounds worstCase(const Fraction& r1, const Fraction& r2, const ExactQuery& q) {
    const Bounds a = partBounds(r1, q), b = partBounds(r2, q);
    const Bounds in = boundsOrExact(q.vin, q.vinTolerance);
    switch (q.circuit) {
    case Circuit::Divider: {
        std::optional<Fraction> low = q.load, high = q.load;
        if (q.load && q.loadTolerance) {
            const Bounds load = boundsOf(*q.load, *q.loadTolerance);
            low = load.min;
            high = load.max;
        }
        return {dividedOf(in.min, a.max, b.min, low), dividedOf(in.max, a.min, b.max, high)};
    }
    case Circuit::Feedback:
        return {in.min * (a.min + b.max) / b.max + q.pinLow * a.min,
                in.max * (a.max + b.min) / b.min + q.pinHigh * a.max};
    case Circuit::AdjustPin:
        return {in.min * (a.max + b.min) / a.max + q.pinLow * b.min,
                in.max * (a.min + b.max) / a.min + q.pinHigh * b.max};
    case Circuit::NonInverting:
        return {in.min * (a.min + b.max) / b.max, in.max * (a.max + b.min) / b.min};
    case Circuit::Inverting:
        return {in.min * a.min / b.max, in.max * a.max / b.min};
    }
    return {};
}

Bounds windowOf(const Fraction& wanted, const Decimal& within) {
    if (within < Decimal("1", 2))
        return boundsOf(wanted, within);
    const Fraction part = Fraction::of(Decimal(within.digits(), within.exponent() - 2));
    return {Fraction{}, wanted * (one() + part)};
}

bool holds(const Bounds& worst, const Bounds& window) {
    return !(worst.min < window.min) && !(window.max < worst.max);
}

std::optional<Judged> judgePair(const Candidate& c, const Positions& positions, const ExactQuery& q,
                                Rank rank, bool filter) {
    const Fraction a = positions.exact(c.r1), b = positions.exact(c.r2);
    if (q.current && !holds({currentOf(a, b, q), currentOf(a, b, q)}, *q.current))
        return std::nullopt;
    Fraction key;
    if (filter || rank == Rank::Worst) {
        const Bounds worst = worstCase(a, b, q);
        if (filter && !holds(worst, *q.window))
            return std::nullopt;
        if (rank == Rank::Worst)
            key = worstDistance(worst, q.wanted);
    }
    Fraction output = outputOf(a, b, q);
    if (rank == Rank::Nearest)
        key = distance(output, q.wanted);
    return Judged{std::move(key),
                  c.key,
                  c.r1,
                  c.r2,
                  std::move(output),
                  positions.at[c.r1].parts + positions.at[c.r2].parts};
}

namespace {

using detail::Whole256;

// A position's value as numerator / denominator in whole numbers of the parts' unit.
struct WholeRatio {
    Whole256 numerator, denominator;
};

WholeRatio wholeOf(const Positions& positions, std::uint32_t k) {
    const Position& p = positions.at[k];
    const std::uint64_t a = positions.whole[p.first];
    if (p.parts == 1)
        return {detail::whole256(a), detail::whole256(1)};
    const std::uint64_t b = positions.whole[p.second];
    // Below 10^18 each: a sum below 2^64, a product below 2^128.
    if (!p.parallel)
        return {detail::whole256(a + b), detail::whole256(1)};
    return {detail::product(a, b), detail::whole256(a + b)};
}

// The output is exactly the wanted one when p × X = q × Y, X and Y the positions as the circuit
// takes them: within 256 bits, since p and q are below 2^64 and each side below 2^192.
struct ZeroTest {
    std::uint64_t p = 0, q = 0;
    bool xIsR2 = true; // else X is R1
};

std::optional<ZeroTest> zeroTestOf(const DividerQuery& q) {
    if (q.load || !q.pinLow.isZero() || !q.pinHigh.isZero())
        return std::nullopt;
    const std::int64_t unit = std::min(q.vin.exponent(), q.vout.exponent());
    const std::optional<std::uint64_t> v0 = q.vin.wholeUnits(unit),
                                       wanted = q.vout.wholeUnits(unit);
    if (!v0 || !wanted)
        return std::nullopt;
    switch (q.circuit) {
    case Circuit::Divider:
        return ZeroTest{*v0 - *wanted, *wanted, true}; // (vin − vout) R2 = vout R1
    case Circuit::Feedback:
    case Circuit::NonInverting:
        return ZeroTest{*wanted - *v0, *v0, true}; // (vout − vref) R2 = vref R1
    case Circuit::AdjustPin:
        return ZeroTest{*wanted - *v0, *v0, false}; // (vout − vref) R1 = vref R2
    case Circuit::Inverting:
        return ZeroTest{*wanted, *v0, true}; // G R2 = R1
    }
    return std::nullopt;
}

bool exactlyWanted(const Candidate& c, const Positions& positions, const ZeroTest& t) {
    const WholeRatio a = wholeOf(positions, c.r1), b = wholeOf(positions, c.r2);
    const WholeRatio& x = t.xIsR2 ? b : a;
    const WholeRatio& y = t.xIsR2 ? a : b;
    // p × x.n / x.d = q × y.n / y.d
    using detail::times;
    return times(times(detail::whole256(t.p), x.numerator), y.denominator) ==
           times(times(detail::whole256(t.q), y.numerator), x.denominator);
}

// Of the pairs of whole-number positions (one part, or two in series) whose R1 : R2 is exactly
// the same, only those with the fewest parts and the smallest R1 + R2 (as far as doubles can
// tell) may come first among them: the others go. The output, its worst case and so the key
// are R1 : R2's alone here; the rest stay as they are.
void keepFirstOfEachRatio(std::vector<Candidate>& pool, const Positions& positions) {
    const auto whole = [&](std::uint32_t k) -> std::optional<std::uint64_t> {
        const Position& p = positions.at[k];
        if (p.parallel)
            return std::nullopt;
        return positions.whole[p.first] + (p.parts == 2 ? positions.whole[p.second] : 0);
    };
    const auto partsOf = [&](const Candidate& c) {
        return positions.at[c.r1].parts + positions.at[c.r2].parts;
    };
    const auto sumOf = [&](const Candidate& c) {
        return positions.ohms[c.r1] + positions.ohms[c.r2];
    };
    const auto ratioOf = [&](const Candidate& c) {
        return positions.ohms[c.r1] / positions.ohms[c.r2];
    };
    const auto split = std::partition(
        pool.begin(), pool.end(), [&](const Candidate& c) { return !whole(c.r1) || !whole(c.r2); });
    std::sort(split, pool.end(),
              [&](const Candidate& u, const Candidate& v) { return ratioOf(u) < ratioOf(v); });
    // Runs of exactly equal ratios: a1 × b2 = a2 × b1, in 128 bits.
    std::vector<Candidate> kept(pool.begin(), split);
    for (auto run = split; run != pool.end();) {
        const std::uint64_t a = *whole(run->r1), b = *whole(run->r2);
        auto end = run + 1;
        while (end != pool.end()) {
            const U128 left = mulWide(a, *whole(end->r2)), right = mulWide(*whole(end->r1), b);
            if (left.lo != right.lo || left.hi != right.hi)
                break;
            ++end;
        }
        int fewest = 4;
        double least = INFINITY;
        for (auto it = run; it != end; ++it)
            fewest = std::min(fewest, partsOf(*it));
        for (auto it = run; it != end; ++it)
            if (partsOf(*it) == fewest)
                least = std::min(least, sumOf(*it));
        for (auto it = run; it != end; ++it)
            if (partsOf(*it) == fewest && sumOf(*it) <= least * (1 + 4 * kSlack))
                kept.push_back(*it);
        run = end;
    }
    pool = std::move(kept);
}

} // namespace

std::vector<Candidate> needed(std::vector<Candidate> pool, const Positions& positions,
                              const DividerQuery& query) {
    const std::optional<ZeroTest> test = zeroTestOf(query);
    if (!test || query.currentHigh)
        return pool;
    keepFirstOfEachRatio(pool, positions);
    const auto exact = std::partition(pool.begin(), pool.end(), [&](const Candidate& c) {
        return !exactlyWanted(c, positions, *test);
    });
    if (exact == pool.end())
        return pool;
    const auto partsOf = [&](const Candidate& c) {
        return positions.at[c.r1].parts + positions.at[c.r2].parts;
    };
    const auto sumOf = [&](const Candidate& c) {
        return positions.ohms[c.r1] + positions.ohms[c.r2];
    };
    int fewest = 4;
    for (auto it = exact; it != pool.end(); ++it)
        fewest = std::min(fewest, partsOf(*it));
    double least = INFINITY;
    for (auto it = exact; it != pool.end(); ++it)
        if (partsOf(*it) == fewest)
            least = std::min(least, sumOf(*it));
    // A sum in doubles is off by far less than kSlack of it.
    const auto end = std::remove_if(exact, pool.end(), [&](const Candidate& c) {
        return partsOf(c) != fewest || sumOf(c) > least * (1 + 4 * kSlack);
    });
    pool.erase(end, pool.end());
    return pool;
}

bool ranksBefore(const Judged& u, const Judged& v, double wanted, const Positions& positions) {
    if (std::fabs(u.near - v.near) > 2 * kSlack * (wanted + u.near + v.near))
        return u.near < v.near;
    if (const auto order = u.key <=> v.key; order != 0)
        return order < 0;
    if (u.parts != v.parts)
        return u.parts < v.parts;
    if (u.r1 == v.r1 && u.r2 == v.r2)
        return false;
    // Equal keys, equal counts: the smaller R1 + R2, then the smaller R1, exactly.
    const Fraction u1 = positions.exact(u.r1), v1 = positions.exact(v.r1);
    if (const auto order = (u1 + positions.exact(u.r2)) <=> (v1 + positions.exact(v.r2));
        order != 0)
        return order < 0;
    if (const auto order = u1 <=> v1; order != 0)
        return order < 0;
    const auto& at = positions.at;
    return std::tuple(formOf(at[u.r1]), formOf(at[u.r2])) <
           std::tuple(formOf(at[v.r1]), formOf(at[v.r2]));
}

std::vector<Judged> rankJudged(std::vector<Judged> judged, std::size_t top, double wanted,
                               const Positions& positions) {
    std::sort(judged.begin(), judged.end(), [&](const Judged& u, const Judged& v) {
        return ranksBefore(u, v, wanted, positions);
    });
    std::vector<Judged> first;
    for (Judged& j : judged) {
        if (first.size() == top)
            break;
        if (std::ranges::none_of(first, [&](const Judged& f) { return f.output == j.output; }))
            first.push_back(std::move(j));
    }
    return first;
}

} // namespace divider_steps

DividerPair dividerPair(const Network& r1, const Network& r2, const DividerQuery& q) {
    const divider_steps::ExactQuery exact = divider_steps::exactQuery(q);
    const Fraction& a = r1.value;
    const Fraction& b = r2.value;
    DividerPair pair;
    pair.r1 = r1.joint ? roundSignificant(a, 6) : r1.part;
    pair.r2 = r2.joint ? roundSignificant(b, 6) : r2.part;
    pair.net1 = r1;
    pair.net2 = r2;
    pair.vout = divider_steps::outputOf(a, b, exact);
    pair.voutOpen = exact.load ? dividedOf(exact.vin, a, b, std::nullopt) : pair.vout;
    if (q.tolerance || q.vinTolerance || q.drift || q.pinLow != q.pinHigh)
        pair.worst = divider_steps::worstCase(a, b, exact);
    switch (q.circuit) {
    case Circuit::Divider:
        pair.current = exact.vin / (a + bottomOf(b, exact.load));
        pair.powerR1 = pair.current * pair.current * a;
        pair.powerR2 = pair.vout * pair.vout / b;
        break;
    case Circuit::Feedback:
        pair.current = divider_steps::currentOf(a, b, exact);
        pair.powerR1 = pair.current * pair.current * a;
        pair.powerR2 = exact.vin * exact.vin / b;
        break;
    case Circuit::AdjustPin: {
        pair.current = divider_steps::currentOf(a, b, exact);
        pair.powerR1 = exact.vin * exact.vin / a;
        const Fraction i2 = pair.current + exact.pin;
        pair.powerR2 = i2 * i2 * b;
        break;
    }
    default:
        break;
    }
    return pair;
}

DividerPair dividerPair(const Decimal& r1, const Decimal& r2, const DividerQuery& q) {
    return dividerPair(single(r1), single(r2), q);
}

DividerDesign designDivider(std::span<const Decimal> parts, const DividerQuery& q,
                            std::span<const std::uint64_t> held) {
    using namespace divider_steps;
    const std::size_t most = q.positionParts == 2 ? kMaxPairedParts : kMaxParts;
    if (parts.empty() || parts.size() > most || digitSpan(parts) > kMaxPartDigits)
        throw std::invalid_argument("parts that a divider search does not take");
    if (!held.empty() && held.size() != parts.size())
        throw std::invalid_argument("a count for each part");
    check(q);
    const Positions positions = positionsOf(parts, q.positionParts);
    // A drawer's counts: no pair takes a part more often than it holds (R1 = R2 needs two).
    const auto fits = [&](const Candidate& c) {
        if (held.empty())
            return true;
        std::uint32_t used[4];
        int n = 0;
        for (const Position& at : {positions.at[c.r1], positions.at[c.r2]}) {
            used[n++] = at.first;
            if (at.parts == 2)
                used[n++] = at.second;
        }
        for (int k = 0; k < n; ++k)
            if (static_cast<std::uint64_t>(std::count(used, used + n, used[k])) > held[used[k]])
                return false;
        return true;
    };
    // The scan keeps one more pair for each part held fewer than twice, so that the best `top`
    // are among those left.
    const std::size_t scarce = static_cast<std::size_t>(
        std::count_if(held.begin(), held.end(), [](std::uint64_t n) { return n < 2; }));
    const auto search = [&](const DividerQuery& query) {
        RatioQuery ratios = ratioQuery(query, positions.unit);
        const std::size_t top = ratios.top;
        ratios.top += scarce;
        const ExactQuery exact = exactQuery(query);
        const auto best = [&](Rank rank, bool filter) {
            std::vector<Judged> judged;
            // Pairs a count rules out go before the thinning, which keeps one pair of a ratio.
            std::vector<Candidate> pool = scanPairs(positions.ohms, ratios, rank, filter);
            std::erase_if(pool, [&](const Candidate& c) { return !fits(c); });
            for (const Candidate& c : needed(std::move(pool), positions, query))
                if (std::optional<Judged> j = judgePair(c, positions, exact, rank, filter))
                    judged.push_back(std::move(*j));
            DividerDesign design;
            for (const Judged& j : rankJudged(std::move(judged), top, ratios.wanted, positions))
                design.pairs.push_back(
                    dividerPair(positions.network(j.r1), positions.network(j.r2), query));
            return design;
        };
        DividerDesign design = best(Rank::Nearest, query.within.has_value());
        if (query.within && design.pairs.empty()) {
            design = best(Rank::Worst, false);
            design.withinMet = false;
        }
        return design;
    };
    DividerDesign design = search(q);
    if (q.currentHigh && design.pairs.empty()) {
        DividerQuery open = q;
        open.currentLow.reset();
        open.currentHigh.reset();
        design = search(open);
        design.currentMet = false;
    }
    return design;
}

} // namespace zel
