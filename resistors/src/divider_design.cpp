// SPDX-License-Identifier: MIT
#include "zel/resistors/divider_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <string>

#include "nearness.h"
#include "zel/resistors/divider_steps.h"
#include "zel/resistors/parts.h"

namespace zel {

namespace {

// R2 with the load across it.
Fraction bottomOf(const Fraction& r2, const std::optional<Fraction>& load) {
    // The load is in parallel with R2, so product over sum: 10k under a 10k load counts as 5k.
    return load ? r2 * *load / (r2 + *load) : r2;
}

Fraction outputOf(const Fraction& vin, const Fraction& r1, const Fraction& r2,
                  const std::optional<Fraction>& load) {
    const Fraction bottom = bottomOf(r2, load);
    return vin * bottom / (r1 + bottom);
}

// The value times 10^`shift`, read from decimal text so that it is rounded only once: digits 125
// with exponent -1 and shift -2 read "125e-3", 0.125. Text outside a double's range leaves the
// result at 0.
double toDouble(const Decimal& value, std::int64_t shift) {
    if (value.isZero())
        return 0;
    const std::string text = value.digits() + "e" + std::to_string(value.exponent() + shift);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// An absent value becomes 0, which `RatioQuery::ratio` takes as no load and `corners` as no
// spread.
double toDouble(const std::optional<Decimal>& value, std::int64_t shift) {
    return value ? toDouble(*value, shift) : 0;
}

// Both ends are open: a given 0 % or 100 % fails, while an absent percentage passes.
bool isPercentBelowHundred(const std::optional<Decimal>& percent) {
    return !percent || (!percent->isZero() && *percent < Decimal("1", 2));
}

// Must run before the arithmetic: 0 < Vout < Vin also rules out a Vin of zero, by which
// `ratioQuery` divides.
void check(const DividerQuery& q) {
    if (q.vout.isZero() || !(q.vout < q.vin))
        throw std::invalid_argument("a divider needs 0 < Vout < Vin");
    if (!isPercentBelowHundred(q.tolerance) || !isPercentBelowHundred(q.vinTolerance))
        throw std::invalid_argument("a tolerance must lie between 0 and 100 %");
    // Unlike the tolerances, `within` may be 100 % or more; `windowOf` has a branch for that.
    if ((q.load && q.load->isZero()) || (q.within && (q.within->isZero() || !q.tolerance)))
        throw std::invalid_argument("a load of zero, or a bound without a tolerance");
    // With at least 1 here, `Scan::bar` does not ask an empty heap for its top.
    if (q.top < 1 || q.top > kMaxTop)
        throw std::invalid_argument("a count of pairs outside 1 to 20");
}

// How far a pair's worst case lies from the wanted output: the larger of its distances below
// and above, zero for a side that does not reach past it.
Fraction worstDistance(const Bounds& worst, const Fraction& wanted) {
    // Wanted 5 with bounds 4.8 and 5.3 gives 0.2 below and 0.3 above, hence 0.3. The comparisons
    // keep each subtraction larger minus smaller.
    const Fraction below = worst.min < wanted ? difference(wanted, worst.min) : Fraction{};
    const Fraction above = wanted < worst.max ? difference(worst.max, wanted) : Fraction{};
    return below < above ? above : below;
}

Bounds boundsOrExact(const Fraction& value, const std::optional<Decimal>& percent) {
    return percent ? boundsOf(value, *percent) : Bounds{value, value};
}

} // namespace

namespace divider_steps {

// `load` must be in the same unit as `r1` and `r2`; 0 stands for none. Equal parts give 1/2, and a
// load equal to them lowers that to 1/3.
double RatioQuery::ratio(double r1, double r2) const {
    const double r = load > 0 ? r2 * load / (r2 + load) : r2;
    return r / (r1 + r);
}

// The ratio falls with R1 and rises with R2, loaded or not, so the extremes sit at opposite ends
// of the two tolerances. Two equal parts of 1 % give 0.495 and 0.505. The input's spread
// multiplies on top, as the result is relative to the nominal Vin; the load is taken as exact.
RatioBounds RatioQuery::corners(double r1, double r2) const {
    return {(1 - vinTolerance) * ratio(r1 * (1 + tolerance), r2 * (1 - tolerance)),
            (1 + vinTolerance) * ratio(r1 * (1 - tolerance), r2 * (1 + tolerance))};
}

// Both voltages are shifted by the same power of ten, which cancels in the quotient and keeps a
// very small or large Vin within a double's range. The load goes into the parts' unit of 10^`unit`
// ohms, and percentages become plain fractions.
RatioQuery ratioQuery(const DividerQuery& q, std::int64_t unit) {
    const std::int64_t scale = -q.vin.magnitude();
    return {toDouble(q.vout, scale) / toDouble(q.vin, scale),
            toDouble(q.load, -unit),
            toDouble(q.tolerance, -2),
            toDouble(q.vinTolerance, -2),
            toDouble(q.within, -2),
            static_cast<std::size_t>(q.top)};
}

// Rounding can tip a pair at the window's edge either way. `certain` asks for the window narrowed
// by `slack`, `possible` only for the window widened by it; a pair between the two is left to the
// exact check in `judgePair`.
Verdict withinInDoubles(const RatioBounds& c, const RatioQuery& q, double slack) {
    const double floor = q.wanted * (1 - q.within), ceiling = q.wanted * (1 + q.within);
    return {c.lo >= floor + slack && c.hi <= ceiling - slack,
            c.lo >= floor - slack && c.hi <= ceiling + slack};
}

namespace {

// The scan: every R1 with the R2s either side of the wanted ratio, outwards until the pairs
// beyond need not be seen. It keeps the `top` smallest keys of certain candidates as the bar,
// and every candidate that may clear it.
class Scan {
public:
    Scan(std::span<const double> ohms, const RatioQuery& q, Rank rank, bool filter)
        : x_(ohms), q_(q), rank_(rank), filter_(filter) {}

    std::vector<Candidate> run() {
        // For a fixed R1 the distance grows on both sides of the starting point, so each inner
        // loop may stop at the first refusal. The downward loop tests before it decrements: it
        // begins at `at` - 1 and does nothing when `at` is 0.
        for (std::size_t a = 0; a < x_.size(); ++a) {
            const std::size_t at = firstAtOrAbove(a);
            for (std::size_t b = at; b < x_.size() && offer(a, b); ++b) {
            }
            for (std::size_t b = at; b-- > 0 && offer(a, b);) {
            }
        }
        // The bar fell while the scan ran, so pairs pooled early may no longer clear it.
        const double last = bar();
        std::erase_if(pool_, [&](const Candidate& c) { return !mayClear(c.key, last); });
        return std::move(pool_);
    }

private:
    // The ratio rises with R2: the first R2 at or above the wanted ratio.
    std::size_t firstAtOrAbove(std::size_t a) const {
        // Needs `x_` in ascending order. When no R2 reaches the wanted ratio this is the size, and
        // only the downward loop runs.
        const auto at = std::partition_point(
            x_.begin(), x_.end(), [&](double r2) { return q_.ratio(x_[a], r2) < q_.wanted; });
        return static_cast<std::size_t>(at - x_.begin());
    }

    // The heap's top is the largest of the `top` smallest keys. Until that many are held the bar
    // is infinite, so nothing is cut too soon.
    double bar() const { return best_.size() < q_.top ? INFINITY : best_.top(); }

    // The key is lowered by its rounding allowance first, so that near ties stay in for the exact
    // comparison.
    bool mayClear(double key, double bar) const { return key - kSlack * (q_.wanted + key) <= bar; }

    // Offers (a, b); false once the pairs beyond it in its direction need not be seen.
    bool offer(std::size_t a, std::size_t b) {
        const double w = q_.wanted;
        const double d = std::fabs(q_.ratio(x_[a], x_[b]) - w);
        const double slack = kSlack * (w + d);
        // Stopping on `d` is valid for either rank: the nominal ratio lies between the corners, so
        // the worst-case key is no smaller than `d`. Likewise a nominal ratio outside the window
        // puts a corner outside: with 0.5 wanted within 2 %, a distance clearly above 0.01 ends
        // the direction.
        if (d - slack > bar() || (filter_ && d - slack > w * q_.within))
            return false;
        double key = d;
        Verdict verdict;
        if (rank_ == Rank::Worst || filter_) {
            const RatioBounds c = q_.corners(x_[a], x_[b]);
            if (rank_ == Rank::Worst)
                key = std::max(w - c.lo, c.hi - w);
            if (filter_)
                verdict = withinInDoubles(c, q_, slack);
        }
        if (verdict.possible && mayClear(key, bar()))
            keep({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), key},
                 verdict.certain);
        // True even for a pair not kept: only `d` is known to grow outwards, not the verdict or
        // the worst-case key.
        return true;
    }

    void keep(const Candidate& candidate, bool certain) {
        pool_.push_back(candidate);
        // An uncertain pair may fail the exact check later; letting it lower the bar could push
        // out a pair that holds.
        if (!certain)
            return;
        best_.push(candidate.key);
        if (best_.size() > q_.top)
            best_.pop();
    }

    std::span<const double> x_;
    const RatioQuery& q_;
    Rank rank_;
    bool filter_;
    std::priority_queue<double> best_; // the `top` smallest keys of certain candidates
    std::vector<Candidate> pool_;
};

} // namespace

// Returns a superset of the best pairs, ordered by R1 and not by key; the caller still has to
// judge and rank them.
std::vector<Candidate> scanPairs(std::span<const double> ohms, const RatioQuery& q, Rank rank,
                                 bool filter) {
    return Scan(ohms, q, rank, filter).run();
}

ExactQuery exactQuery(const DividerQuery& q) {
    ExactQuery exact{Fraction::of(q.vin), Fraction::of(q.vout), std::nullopt,
                     q.tolerance,         q.vinTolerance,       std::nullopt};
    if (q.load)
        exact.load = Fraction::of(*q.load);
    // `judgePair` reads the window when it filters, so a filter may be asked for only when
    // `within` is given.
    if (q.within)
        exact.window = windowOf(exact.wanted, *q.within);
    return exact;
}

// The exact counterpart of `RatioQuery::corners`, in volts: 10 V over two equal parts of 1 % gives
// 4.95 to 5.05.
Bounds worstCase(const Fraction& r1, const Fraction& r2, const ExactQuery& q) {
    const Bounds a = boundsOrExact(r1, q.tolerance), b = boundsOrExact(r2, q.tolerance);
    const Bounds in = boundsOrExact(q.vin, q.vinTolerance);
    return {outputOf(in.min, a.max, b.min, q.load), outputOf(in.max, a.min, b.max, q.load)};
}

Bounds windowOf(const Fraction& wanted, const Decimal& within) {
    // From 100 % on, the lower edge would reach zero or less, so it is held at zero: 5 V within
    // 150 % gives 0 to 12.5 V.
    if (within < Decimal("1", 2))
        return boundsOf(wanted, within);
    const Fraction part = Fraction::of(Decimal(within.digits(), within.exponent() - 2));
    return {Fraction{}, wanted * (Fraction::of(Decimal("1", 0)) + part)};
}

// The edges count as inside.
bool holds(const Bounds& worst, const Bounds& window) {
    return !(worst.min < window.min) && !(window.max < worst.max);
}

std::optional<Judged> judgePair(const Candidate& c, std::span<const Decimal> parts,
                                std::span<const std::uint64_t> whole, const ExactQuery& q,
                                Rank rank, bool filter) {
    const Fraction a = Fraction::of(parts[c.r1]), b = Fraction::of(parts[c.r2]);
    Fraction key;
    if (filter || rank == Rank::Worst) {
        const Bounds worst = worstCase(a, b, q);
        if (filter && !holds(worst, *q.window))
            return std::nullopt;
        if (rank == Rank::Worst)
            key = worstDistance(worst, q.wanted);
    }
    if (rank == Rank::Nearest)
        key = distance(outputOf(q.vin, a, b, q.load), q.wanted);
    // `c.key` is a fraction of Vin and `key` is in volts; with one Vin for all pairs both order
    // them alike.
    return Judged{std::move(key), c.key, c.r1, c.r2, whole[c.r1] + whole[c.r2]};
}

bool ranksBefore(const Judged& u, const Judged& v, double wanted) {
    // The doubles decide only when they differ by more than both rounding errors together; closer
    // keys go to the slower exact fractions. Equal keys fall to the smaller total resistance, then
    // to the lower R1.
    if (std::fabs(u.near - v.near) > 2 * kSlack * (wanted + u.near + v.near))
        return u.near < v.near;
    if (const auto order = u.key <=> v.key; order != 0)
        return order < 0;
    return u.sum != v.sum ? u.sum < v.sum : u.r1 < v.r1;
}

std::vector<Judged> rankJudged(std::vector<Judged> judged, std::size_t top, double wanted) {
    std::sort(judged.begin(), judged.end(),
              [&](const Judged& u, const Judged& v) { return ranksBefore(u, v, wanted); });
    if (judged.size() > top)
        judged.erase(judged.begin() + static_cast<std::ptrdiff_t>(top), judged.end());
    return judged;
}

} // namespace divider_steps

// With 12 V, two 1k parts and a 1k load, the bottom is 500 ohms: 8 mA flow through R1, Vout is 4 V
// and the open output 6 V. R1 takes 64 mW from its current, R2 16 mW from its voltage, since part
// of the current goes through the load.
DividerPair dividerPair(const Decimal& r1, const Decimal& r2, const DividerQuery& q) {
    const divider_steps::ExactQuery exact = divider_steps::exactQuery(q);
    const Fraction a = Fraction::of(r1), b = Fraction::of(r2);
    DividerPair pair;
    pair.r1 = r1;
    pair.r2 = r2;
    pair.vout = outputOf(exact.vin, a, b, exact.load);
    pair.voutOpen = exact.load ? outputOf(exact.vin, a, b, std::nullopt) : pair.vout;
    pair.current = exact.vin / (a + bottomOf(b, exact.load));
    if (q.tolerance || q.vinTolerance)
        pair.worst = divider_steps::worstCase(a, b, exact);
    pair.powerR1 = pair.current * pair.current * a;
    pair.powerR2 = pair.vout * pair.vout / b;
    return pair;
}

DividerDesign designDivider(std::span<const Decimal> parts, const DividerQuery& q,
                            std::span<const std::uint64_t> held) {
    using namespace divider_steps;
    if (parts.empty() || parts.size() > kMaxParts || digitSpan(parts) > kMaxPartDigits)
        throw std::invalid_argument("parts that a divider search does not take");
    if (!held.empty() && held.size() != parts.size())
        throw std::invalid_argument("a count for each part");
    check(q);
    const detail::PartsInUnit units(parts);
    RatioQuery ratios = ratioQuery(q, units.unit);
    // R1 = R2 of a part held once is no pair: the scan keeps one more pair for each such part,
    // so that the best `top` are among those left.
    const std::size_t top = ratios.top;
    // With `top` 5 and three parts held fewer than twice, the scan keeps 8 and the cut to 5 comes
    // after `fits`.
    ratios.top += static_cast<std::size_t>(
        std::count_if(held.begin(), held.end(), [](std::uint64_t n) { return n < 2; }));
    const auto fits = [&](const Candidate& c) {
        return held.empty() || c.r1 != c.r2 || held[c.r1] >= 2;
    };
    const ExactQuery exact = exactQuery(q);
    // One full pass: scan in doubles, drop pairs the stock cannot supply, judge exactly, rank, and
    // work out the figures of the pairs that remain.
    const auto best = [&](Rank rank, bool filter) {
        std::vector<Judged> judged;
        for (const Candidate& c : scanPairs(units.ohms, ratios, rank, filter))
            if (!fits(c))
                continue;
            else if (std::optional<Judged> j =
                         judgePair(c, parts, units.whole, exact, rank, filter))
                judged.push_back(std::move(*j));
        DividerDesign design;
        for (const Judged& j : rankJudged(std::move(judged), top, ratios.wanted))
            design.pairs.push_back(dividerPair(parts[j.r1], parts[j.r2], q));
        return design;
    };
    DividerDesign design = best(Rank::Nearest, q.within.has_value());
    // No pair keeps its worst case inside the window: the closest worst cases are given instead,
    // and `withinMet` tells the caller so.
    if (q.within && design.pairs.empty()) {
        design = best(Rank::Worst, false);
        design.withinMet = false;
    }
    return design;
}

} // namespace zel
