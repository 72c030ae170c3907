// SPDX-License-Identifier: MIT
#include "zel/resistors/divider_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <string>

#include "nearness.h"
#include "zel/resistors/parts.h"

namespace zel {

namespace {

// R2 with the load across it.
Fraction bottomOf(const Fraction& r2, const std::optional<Fraction>& load) {
    return load ? r2 * *load / (r2 + *load) : r2;
}

Fraction outputOf(const Fraction& vin, const Fraction& r1, const Fraction& r2,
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

void check(const DividerQuery& q) {
    const Decimal hundred("1", 2);
    if (q.vout.isZero() || !(q.vout < q.vin))
        throw std::invalid_argument("a divider needs 0 < Vout < Vin");
    if ((q.tolerance && (q.tolerance->isZero() || !(*q.tolerance < hundred))) ||
        (q.vinTolerance && (q.vinTolerance->isZero() || !(*q.vinTolerance < hundred))))
        throw std::invalid_argument("a tolerance must lie between 0 and 100 %");
    if ((q.load && q.load->isZero()) || (q.within && (q.within->isZero() || !q.tolerance)))
        throw std::invalid_argument("a load of zero, or a bound without a tolerance");
    if (q.top < 1 || q.top > kMaxTop)
        throw std::invalid_argument("a count of pairs outside 1 to 20");
}

// How far a pair's worst case lies from the wanted output: the larger of its distances below
// and above, zero for a side that does not reach past it.
Fraction worstDistance(const Bounds& worst, const Fraction& wanted) {
    const Fraction below = worst.min < wanted ? difference(wanted, worst.min) : Fraction{};
    const Fraction above = wanted < worst.max ? difference(worst.max, wanted) : Fraction{};
    return below < above ? above : below;
}

enum class Rank { Nearest, Worst };

struct Candidate {
    std::uint32_t r1, r2;
    double key;
};

} // namespace

DividerPair dividerPair(const Decimal& r1, const Decimal& r2, const DividerQuery& q) {
    const Fraction a = Fraction::of(r1), b = Fraction::of(r2), vin = Fraction::of(q.vin);
    std::optional<Fraction> load;
    if (q.load)
        load = Fraction::of(*q.load);
    DividerPair pair;
    pair.r1 = r1;
    pair.r2 = r2;
    pair.vout = outputOf(vin, a, b, load);
    pair.voutOpen = load ? outputOf(vin, a, b, std::nullopt) : pair.vout;
    pair.current = vin / (a + bottomOf(b, load));
    if (q.tolerance || q.vinTolerance) {
        const Bounds ra = q.tolerance ? boundsOf(a, *q.tolerance) : Bounds{a, a};
        const Bounds rb = q.tolerance ? boundsOf(b, *q.tolerance) : Bounds{b, b};
        const Bounds in = q.vinTolerance ? boundsOf(vin, *q.vinTolerance) : Bounds{vin, vin};
        pair.worst =
            Bounds{outputOf(in.min, ra.max, rb.min, load), outputOf(in.max, ra.min, rb.max, load)};
    }
    pair.powerR1 = pair.current * pair.current * a;
    pair.powerR2 = pair.vout * pair.vout / b;
    return pair;
}

DividerDesign designDivider(std::span<const Decimal> parts, const DividerQuery& q) {
    if (parts.empty() || parts.size() > kMaxParts || digitSpan(parts) > kMaxPartDigits)
        throw std::invalid_argument("parts that a divider search does not take");
    check(q);
    const detail::PartsInUnit units(parts);
    const std::size_t n = parts.size();
    const std::vector<double>& x = units.ohms;

    // Everything in doubles is a ratio to Vin, so near 1 or below.
    const std::int64_t scale = -q.vin.magnitude();
    const double w = toDouble(q.vout, scale) / toDouble(q.vin, scale);
    const double load = q.load ? toDouble(*q.load, -units.unit) : 0;
    const double t = q.tolerance ? toDouble(*q.tolerance, -2) : 0;
    const double tv = q.vinTolerance ? toDouble(*q.vinTolerance, -2) : 0;
    const double p = q.within ? toDouble(*q.within, -2) : 0;
    const auto ratio = [&](double r1, double r2) {
        const double r = q.load ? r2 * load / (r2 + load) : r2;
        return r / (r1 + r);
    };
    constexpr double kSlack = 0x1p-40; // far wider than the doubles' error in a ratio

    const auto search = [&](Rank rank, bool filter) {
        std::priority_queue<double> best; // the `top` smallest keys of certain candidates
        std::vector<Candidate> pool;
        const auto threshold = [&] {
            return best.size() < static_cast<std::size_t>(q.top) ? INFINITY : best.top();
        };
        // Offers (a, b); false once the pairs beyond it in its direction need not be seen.
        const auto offer = [&](std::size_t a, std::size_t b) {
            const double k = ratio(x[a], x[b]);
            const double d = std::fabs(k - w);
            const double slack = kSlack * (w + d);
            if (d - slack > threshold() || (filter && d - slack > w * p))
                return false;
            double key = d;
            bool certain = true, possible = true;
            if (rank == Rank::Worst || filter) {
                const double lo = (1 - tv) * ratio(x[a] * (1 + t), x[b] * (1 - t));
                const double hi = (1 + tv) * ratio(x[a] * (1 - t), x[b] * (1 + t));
                if (rank == Rank::Worst)
                    key = std::max(w - lo, hi - w);
                if (filter) {
                    const double floor = w * (1 - p), ceiling = w * (1 + p);
                    certain = lo >= floor + slack && hi <= ceiling - slack;
                    possible = lo >= floor - slack && hi <= ceiling + slack;
                }
            }
            if (possible && key - kSlack * (w + key) <= threshold()) {
                pool.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), key});
                if (certain) {
                    best.push(key);
                    if (best.size() > static_cast<std::size_t>(q.top))
                        best.pop();
                }
            }
            return true;
        };
        for (std::size_t a = 0; a < n; ++a) {
            // The ratio rises with R2: the first R2 at or above the wanted ratio.
            const std::size_t at = static_cast<std::size_t>(
                std::partition_point(x.begin(), x.end(),
                                     [&](double r2) { return ratio(x[a], r2) < w; }) -
                x.begin());
            for (std::size_t b = at; b < n && offer(a, b); ++b) {
            }
            for (std::size_t b = at; b-- > 0 && offer(a, b);) {
            }
        }
        const double last = threshold();
        std::erase_if(pool,
                      [&](const Candidate& c) { return c.key - kSlack * (w + c.key) > last; });
        return pool;
    };

    const Fraction wanted = Fraction::of(q.vout);
    std::optional<Fraction> floor, ceiling;
    if (q.within) {
        const Bounds window = boundsOf(wanted, *q.within);
        floor = window.min;
        ceiling = window.max;
    }
    // The candidates' answers, judged exactly, the best `top` of them in order.
    std::optional<Fraction> exactLoad;
    if (q.load)
        exactLoad = Fraction::of(*q.load);
    const Fraction vin = Fraction::of(q.vin);
    // The candidates, judged exactly, the best `top` of them in order: their outputs first, the
    // whole answer for those kept.
    const auto judge = [&](const std::vector<Candidate>& pool, Rank rank, bool filter) {
        struct Judged {
            Fraction key;
            double near; // the key in doubles, for the orders doubles can tell
            std::uint32_t r1, r2;
            std::uint64_t sum;
        };
        const bool corners = filter || rank == Rank::Worst;
        std::vector<Judged> judged;
        for (const Candidate& c : pool) {
            const Fraction a = Fraction::of(parts[c.r1]), b = Fraction::of(parts[c.r2]);
            Fraction key;
            if (corners) {
                const Bounds ba = q.tolerance ? boundsOf(a, *q.tolerance) : Bounds{a, a};
                const Bounds bb = q.tolerance ? boundsOf(b, *q.tolerance) : Bounds{b, b};
                const Bounds bin =
                    q.vinTolerance ? boundsOf(vin, *q.vinTolerance) : Bounds{vin, vin};
                const Bounds worst{outputOf(bin.min, ba.max, bb.min, exactLoad),
                                   outputOf(bin.max, ba.min, bb.max, exactLoad)};
                if (filter && (worst.min < *floor || *ceiling < worst.max))
                    continue;
                if (rank == Rank::Worst)
                    key = worstDistance(worst, wanted);
            }
            if (rank == Rank::Nearest)
                key = distance(outputOf(vin, a, b, exactLoad), wanted);
            judged.push_back(
                {std::move(key), c.key, c.r1, c.r2, units.whole[c.r1] + units.whole[c.r2]});
        }
        std::sort(judged.begin(), judged.end(), [&](const Judged& u, const Judged& v) {
            if (std::fabs(u.near - v.near) > 2 * kSlack * (w + u.near + v.near))
                return u.near < v.near;
            if (const auto order = u.key <=> v.key; order != 0)
                return order < 0;
            return u.sum != v.sum ? u.sum < v.sum : u.r1 < v.r1;
        });
        DividerDesign design;
        for (std::size_t i = 0; i < judged.size() && i < static_cast<std::size_t>(q.top); ++i)
            design.pairs.push_back(dividerPair(parts[judged[i].r1], parts[judged[i].r2], q));
        return design;
    };

    DividerDesign design =
        judge(search(Rank::Nearest, q.within.has_value()), Rank::Nearest, q.within.has_value());
    if (q.within && design.pairs.empty()) {
        design = judge(search(Rank::Worst, false), Rank::Worst, false);
        design.withinMet = false;
    }
    return design;
}

} // namespace zel
