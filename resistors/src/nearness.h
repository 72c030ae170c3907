// SPDX-License-Identifier: MIT
// What the network and divider searches share: candidates are ranked in doubles, which is
// fast, and wherever two of them are too close for a double to tell apart, they are judged on
// their exact values. A double here never decides a closeness by itself.
//
// All values are in a unit of the caller's choosing (the finest decimal place of the parts), so
// that a part is a whole number below 10^18 and a candidate's exact value is a fraction of two
// whole numbers below 2^256.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "zel/integers/uint128.h"
#include "zel/resistors/natural.h"

namespace zel::detail {

// A candidate's value in doubles, from parts exact to a half unit in the last place, is off by
// at most 8 such units (three levels of reciprocals and sums of positive numbers); a distance to
// the target by at most 11. The margin is taken with room to spare: 2^-48 of value + target.
inline constexpr double kMargin = 0x1p-48;

// A whole number below 2^256, as four limbs.
using Whole256 = std::array<Limb, 4>;

inline Whole256 whole256(Limb v) {
    return {v, 0, 0, 0};
}

inline Whole256 product(Limb a, Limb b) {
    const U128 p = mulWide(a, b);
    return {p.lo, p.hi, 0, 0};
}

// The products below stay within four limbs by the bound on the parts (see above).
inline Whole256 times(const Whole256& a, const Whole256& b) {
    std::array<Limb, 8> product;
    limbs::multiply(a, b, product);
    return {product[0], product[1], product[2], product[3]};
}

inline Whole256 plus(Whole256 a, const Whole256& b) {
    limbs::add(a, b);
    return a;
}

// Parts as whole numbers of their finest decimal place, and in doubles.
struct PartsInUnit {
    std::int64_t unit = 0; // the power of ten of that place
    std::vector<std::uint64_t> whole;
    std::vector<double> ohms, siemens;

    // `parts` within kMaxPartDigits digits (see parts.h): each is then a whole number of the
    // unit below 10^18.
    explicit PartsInUnit(std::span<const Decimal> parts) {
        unit = parts.front().exponent();
        for (const Decimal& part : parts)
            unit = std::min(unit, part.exponent());
        for (const Decimal& part : parts) {
            const std::uint64_t n = part.wholeUnits(unit).value();
            whole.push_back(n);
            ohms.push_back(static_cast<double>(n));
            siemens.push_back(1 / static_cast<double>(n));
        }
    }
};

// numerator / denominator, exactly.
struct ExactValue {
    Whole256 numerator{};
    Whole256 denominator{1};
};

inline ExactValue exactPart(std::uint64_t n) {
    return {whole256(n), whole256(1)};
}

inline ExactValue exactSeries(const ExactValue& a, const ExactValue& b) {
    return {plus(times(a.numerator, b.denominator), times(b.numerator, a.denominator)),
            times(a.denominator, b.denominator)};
}

inline ExactValue exactParallel(const ExactValue& a, const ExactValue& b) {
    return {times(a.numerator, b.numerator),
            plus(times(a.numerator, b.denominator), times(b.numerator, a.denominator))};
}

// The target as the exact judgement sees it: a fraction, or only the side on which every
// candidate lies when it is far outside their span.
class ExactTarget {
public:
    // Every candidate lies on `side` of the target: +1 above it, -1 below it.
    explicit ExactTarget(int side) : side_(side) {}
    ExactTarget(Natural numerator, Natural denominator)
        : numerator_(std::move(numerator)), twice_(numerator_ + numerator_),
          denominator_(std::move(denominator)), left_(9 + denominator_.limbs().size()),
          right_(8 + twice_.limbs().size()) {}

    // The sign of v − target.
    int sideOf(const ExactValue& v) {
        if (side_ != 0)
            return side_;
        const auto left = product(v.numerator, denominator_, left_);
        const auto right = product(v.denominator, numerator_, right_);
        return sign(limbs::compare(left, right));
    }

    // The sign of (v + w) / 2 − target.
    int sumSide(const ExactValue& v, const ExactValue& w) {
        std::array<Limb, 8> a, b, d;
        limbs::multiply(v.numerator, w.denominator, a);
        limbs::multiply(w.numerator, v.denominator, b);
        std::array<Limb, 9> sum{};
        std::copy(a.begin(), a.end(), sum.begin());
        sum[8] = limbs::add(std::span(sum).first(8), b);
        limbs::multiply(v.denominator, w.denominator, d);
        const auto left = product(sum, denominator_, left_);
        const auto right = product(d, twice_, right_);
        return sign(limbs::compare(left, right));
    }

    // < 0 when v is nearer the target than w, 0 when as near, > 0 when farther; `vSide` and
    // `wSide` are their sideOf().
    int nearer(const ExactValue& v, int vSide, const ExactValue& w, int wSide) {
        if (vSide == 0 || wSide == 0)
            return (vSide != 0) - (wSide != 0);
        if (vSide == wSide) {
            std::array<Limb, 8> a, b;
            limbs::multiply(v.numerator, w.denominator, a);
            limbs::multiply(w.numerator, v.denominator, b);
            const int order = sign(limbs::compare(a, b));
            return vSide > 0 ? order : -order; // above the target the smaller is nearer
        }
        // On both sides: the lower one is nearer when the midpoint lies above the target.
        const int midpoint = sumSide(v, w);
        return vSide < 0 ? -midpoint : midpoint;
    }

private:
    static int sign(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

    static std::span<const Limb> product(std::span<const Limb> a, const Natural& b,
                                         std::vector<Limb>& scratch) {
        const std::span<Limb> out(scratch.data(), a.size() + b.limbs().size());
        limbs::multiply(a, b.limbs(), out);
        return out;
    }

    int side_ = 0;
    Natural numerator_, twice_, denominator_;
    std::vector<Limb> left_, right_; // sized once: a judgement allocates nothing
};

// Every candidate may be kept.
struct AdmitAll {
    template <class Candidate> constexpr bool operator()(const Candidate&) const { return true; }
};

// For a search that knows no value shared by two of its candidates.
struct NoneEqual {
    template <class Candidate> bool operator()(const Candidate&, const Candidate&) const {
        return false;
    }
};

// Keeps the nearest candidate seen so far. `Evaluate` gives a candidate's ExactValue;
// `Prefer(c, best, side, bestSide)` < 0 when c should replace an exactly as near best, the sides
// being their sideOf() (equal when their values are); `Admit(c)` false when c may not be kept at
// all (it takes more of a part than there are), and a scan goes on past it. `Equal(c, best)` is
// true only where c's value is exactly best's, known without their exact values: a search whose
// candidates share values often (sums of whole numbers, a pair swept past equal pairs) then
// orders its ties without working them out.
template <class Candidate, class Evaluate, class Prefer, class Admit = AdmitAll,
          class Equal = NoneEqual>
class Judge {
public:
    // Every candidate offered is considered: a scan may pass over one that only ties with the one
    // before it and loses the tie.
    static constexpr bool kAdmitsAll = std::is_same_v<Admit, AdmitAll>;

    Judge(double target, ExactTarget& exact, Evaluate evaluate, Prefer prefer, Admit admit = {},
          Equal equal = {})
        : target_(target), exact_(exact), evaluate_(evaluate), prefer_(prefer), admit_(admit),
          equal_(equal) {}

    // Offers a candidate whose value in doubles is `value`; make() gives the candidate, and is
    // called only when it may be kept. False when it is farther than the best for certain; a
    // scan moving away from the target may stop there.
    template <class Make> bool offer(double value, Make make) {
        const double distance = std::fabs(value - target_);
        const double margin = kMargin * (value + target_);
        if (distance - margin > farthest_)
            return false;
        if constexpr (std::is_same_v<Admit, AdmitAll>) {
            consider(distance, margin, make());
        } else {
            const Candidate candidate = make();
            if (admit_(candidate))
                consider(distance, margin, candidate);
        }
        return true;
    }

    // A candidate whose value in doubles lies farther than this from the target is farther than
    // the best for certain.
    double reach() const {
        if (!any_)
            return std::numeric_limits<double>::infinity();
        return (distance_ + margin_ + 2 * kMargin * target_) * (1 + 4 * kMargin);
    }

    // The best is exactly the target.
    bool hit() const { return hit_; }
    // Some candidate was kept.
    bool any() const { return any_; }
    const Candidate& best() const { return best_; }

private:
    [[gnu::noinline]] void consider(double distance, double margin, const Candidate& candidate) {
        if (any_ && distance + margin >= distance_ - margin_)
            decide(candidate, distance, margin);
        else
            take(candidate, distance, margin);
    }

    void keep(const Candidate& candidate, double distance, double margin) {
        any_ = true;
        best_ = candidate;
        distance_ = distance;
        margin_ = margin;
        farthest_ = distance + margin;
    }

    void take(const Candidate& candidate, double distance, double margin) {
        keep(candidate, distance, margin);
        known_ = false;
        hit_ = false;
        if (distance <= margin) { // perhaps exactly the target
            know();
            hit_ = side_ == 0;
        }
    }

    void know() {
        if (known_)
            return;
        value_ = evaluate_(best_);
        side_ = exact_.sideOf(value_);
        known_ = true;
    }

    void decide(const Candidate& candidate, double distance, double margin) {
        if (equal_(candidate, best_)) { // the same value, and so the same side, as the best
            if (prefer_(candidate, best_, side_, side_) < 0)
                keep(candidate, distance, margin);
            return;
        }
        know();
        const ExactValue value = evaluate_(candidate);
        const int side = exact_.sideOf(value);
        int order = exact_.nearer(value, side, value_, side_);
        if (order == 0)
            order = prefer_(candidate, best_, side, side_);
        if (order >= 0)
            return;
        keep(candidate, distance, margin);
        value_ = value;
        side_ = side;
        hit_ = side == 0;
    }

    double target_;
    ExactTarget& exact_;
    Evaluate evaluate_;
    Prefer prefer_;
    Admit admit_;
    Equal equal_;
    bool any_ = false, known_ = false, hit_ = false;
    Candidate best_{};
    double distance_ = 0, margin_ = 0;
    double farthest_ = std::numeric_limits<double>::infinity(); // distance_ + margin_
    ExactValue value_;
    int side_ = 0;
};

// Offers f(0) … f(n − 1), a rising sequence, outwards from position p (anywhere in 0 … n):
// towards the target every value, away from it until the first that is farther for certain.
// Where same(i) says that candidate i is exactly candidate i − 1 but for the member swept, and
// that a tie goes to the lower of them, only the lower of such a run is offered: its value and
// its double are the others', and it comes first. Not where the judge may refuse one of them
// (a stock's counts): the next of the run may still be kept.
template <class F, class Id, class Same, class J>
void scan(std::size_t p, std::size_t n, double target, F f, Id id, Same same, J& judge) {
    constexpr bool pass = J::kAdmitsAll;
    for (std::size_t i = p; i < n; ++i) {
        if (pass && i > p && same(i))
            continue; // i − 1 was offered, and nothing i could do
        const double v = f(i);
        if (!judge.offer(v, [&] { return id(i); }) && v >= target)
            break;
    }
    for (std::size_t i = std::min(p, n); i-- > 0;) {
        if (pass && i > 0 && same(i))
            continue; // i − 1 comes next, and does all that i could
        const double v = f(i);
        if (!judge.offer(v, [&] { return id(i); }) && v <= target)
            break;
    }
}

template <class F, class Id, class J>
void scan(std::size_t p, std::size_t n, double target, F f, Id id, J& judge) {
    scan(
        p, n, target, f, id, [](std::size_t) { return false; }, judge);
}

// The first position in [0, hint) whose value(i) is >= z, or hint, for a rising value(i); found
// from the hint downwards, for a z that falls from call to call.
template <class Value> std::size_t gallopDown(Value value, std::size_t hint, double z) {
    std::size_t high = hint, step = 1;
    while (high >= step && value(high - step) >= z) {
        high -= step;
        step *= 2;
    }
    std::size_t low = high >= step ? high - step + 1 : 0; // value(low - 1) < z
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (value(middle) >= z)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace zel::detail
