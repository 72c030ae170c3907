// SPDX-License-Identifier: MIT
// The steps of designDivider, each to be tried alone:
//   ratioQuery, scanPairs   the scan in doubles: every pair that doubles cannot rule out
//   exactQuery, judgePair   the exact judge of those: the output or the worst case, as fractions
//   windowOf, holds         the filter on the bound (--within), exactly
//   ranksBefore, rankJudged the ranking: the best few, in order
// The doubles only narrow the field: whatever they cannot tell apart within kSlack is handed to
// the judge, and the answer is decided on fractions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "zel/resistors/decimal.h"
#include "zel/resistors/divider_design.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/real_parts.h"

namespace zel::divider_steps {

// Nearest: by |vout − wanted|. Worst: by the larger distance of the worst case's two ends.
enum class Rank { Nearest, Worst };

// Far wider than the doubles' error in a ratio.
inline constexpr double kSlack = 0x1p-40;

// The output at the two corners, in doubles, as ratios to Vin.
struct RatioBounds {
    double lo, hi;
};

// The query in doubles: every voltage as a ratio to Vin (so near 1 or below), the load in the
// parts' unit.
struct RatioQuery {
    double wanted = 0;                                  // Vout / Vin
    double load = 0;                                    // 0 for none
    double tolerance = 0, vinTolerance = 0, within = 0; // fractions of one; 0 for none
    std::size_t top = 1;

    double ratio(double r1, double r2) const;
    RatioBounds corners(double r1, double r2) const;
};

// `unit` is the power of ten of the parts' unit.
RatioQuery ratioQuery(const DividerQuery& query, std::int64_t unit);

// A pair by the positions of its parts, and its ranking key in doubles.
struct Candidate {
    std::uint32_t r1, r2;
    double key;
};

// Whether the corners keep within the bound `q.within`: for certain, and perhaps (too near an
// end of it for doubles to tell) with a `slack` that covers their error.
struct Verdict {
    bool certain = true, possible = true;
};
Verdict withinInDoubles(const RatioBounds& corners, const RatioQuery& q, double slack);

// The pairs of `ohms` (rising) that may be among the best `q.top` by `rank` and, with `filter`,
// may keep their worst case within the bound: every pair that doubles cannot rule out.
std::vector<Candidate> scanPairs(std::span<const double> ohms, const RatioQuery& q, Rank rank,
                                 bool filter);

// The query exactly.
struct ExactQuery {
    Fraction vin, wanted;
    std::optional<Fraction> load;
    std::optional<Decimal> tolerance, vinTolerance;
    std::optional<Bounds> window; // from `within`: the worst case must stay inside
};
ExactQuery exactQuery(const DividerQuery& query);

// The output of R1 and R2 at the two corners of the tolerances.
Bounds worstCase(const Fraction& r1, const Fraction& r2, const ExactQuery& q);

// wanted × (1 ∓ within/100). Above 100 % the lower end would be below zero, where no output
// lies: it is zero, and the bound holds below for every pair.
Bounds windowOf(const Fraction& wanted, const Decimal& within);
bool holds(const Bounds& worst, const Bounds& window);

// A candidate judged: its exact key, the key in doubles (for the orders doubles can tell), and
// R1 + R2 in the parts' unit.
struct Judged {
    Fraction key;
    double near;
    std::uint32_t r1, r2;
    std::uint64_t sum;
};

// The candidate's exact key; none when `filter` and its worst case leaves the bound. `parts` and
// `whole` (the parts as whole numbers of their unit) are indexed by the candidate.
std::optional<Judged> judgePair(const Candidate& candidate, std::span<const Decimal> parts,
                                std::span<const std::uint64_t> whole, const ExactQuery& q,
                                Rank rank, bool filter);

// u ranks before v: by the key (in doubles where they tell, else exactly), then the smaller
// R1 + R2, then the smaller R1.
bool ranksBefore(const Judged& u, const Judged& v, double wanted);
// The best `top` of `judged`, in order.
std::vector<Judged> rankJudged(std::vector<Judged> judged, std::size_t top, double wanted);

} // namespace zel::divider_steps
