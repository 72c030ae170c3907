// SPDX-License-Identifier: MIT
// The steps of designDivider, each to be tried alone:
//   positionsOf             what may stand at R1 and R2: the parts, or networks of two of them
//   ratioQuery, scanPairs   the scan in doubles: every pair that doubles cannot rule out
//   exactQuery, judgePair   the exact judge of those: the output or the worst case, as fractions
//   windowOf, holds         the filter on the bound (--within), exactly
//   ranksBefore, rankJudged the ranking: the best few distinct outputs, in order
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

// One part, or two parts (by their indices, first <= second) in series or in parallel.
struct Position {
    std::uint32_t first = 0, second = 0;
    std::uint8_t parts = 1;
    bool parallel = false;
};

// The positions in the order of their values in doubles, in the parts' unit, with the parts.
struct Positions {
    std::span<const Decimal> parts;
    std::int64_t unit = 0;
    std::vector<double> ohms;
    std::vector<Position> at;
    std::vector<std::uint64_t> whole; // the parts in their unit

    Fraction exact(std::uint32_t k) const; // in ohms
    Network network(std::uint32_t k) const;
};
// `perPosition` 1 or 2.
Positions positionsOf(std::span<const Decimal> parts, int perPosition);

// The output at the two corners, in doubles, as ratios to the reference.
struct RatioBounds {
    double lo, hi;
};

// The query in doubles: every output as a ratio to the divider's Vin (the regulator's
// reference, the amplifier's 1), every resistance in the parts' unit, every current times
// 10^unit / Vin.
struct RatioQuery {
    double wanted = 0;                                  // Vout / Vin
    double load = 0;                                    // 0 for none
    double tolerance = 0, vinTolerance = 0, within = 0; // fractions of one; 0 for none
    std::size_t top = 1;
    Circuit circuit = Circuit::Divider;
    double loadTolerance = 0, drift = 0;
    double pin = 0, pinLo = 0, pinHi = 0;
    double currentLo = 0, currentHi = 0; // none when currentHi is 0

    double ratio(double r1, double r2) const; // the nominal output
    RatioBounds corners(double r1, double r2) const;
    bool rising() const; // whether the output rises with R2
    double current(double r1, double r2) const;
};

// `unit` is the power of ten of the parts' unit.
RatioQuery ratioQuery(const DividerQuery& query, std::int64_t unit);

// A pair by its positions, and its ranking key in doubles.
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

// The pairs of `ohms` (rising) that may be among the best `q.top` distinct outputs by `rank`
// and, with `filter`, may keep their worst case within the bound, and with a current window,
// may draw a current within it: every pair that doubles cannot rule out.
std::vector<Candidate> scanPairs(std::span<const double> ohms, const RatioQuery& q, Rank rank,
                                 bool filter);

// The query exactly.
struct ExactQuery {
    Fraction vin, wanted;
    std::optional<Fraction> load;
    std::optional<Decimal> tolerance, vinTolerance;
    std::optional<Bounds> window; // from `within`: the worst case must stay inside
    Circuit circuit = Circuit::Divider;
    std::optional<Decimal> loadTolerance;
    std::optional<Fraction> drift;
    Fraction pin, pinLow, pinHigh;
    std::optional<Bounds> current; // the window on the current
};
ExactQuery exactQuery(const DividerQuery& query);

// The nominal output of R1 and R2, the current the window holds, and the output at the two
// corners of the tolerances and the drift.
Fraction outputOf(const Fraction& r1, const Fraction& r2, const ExactQuery& q);
Fraction currentOf(const Fraction& r1, const Fraction& r2, const ExactQuery& q);
Bounds worstCase(const Fraction& r1, const Fraction& r2, const ExactQuery& q);

// wanted × (1 ∓ within/100). Above 100 % the lower end would be below zero, where no output
// lies: it is zero, and the bound holds below for every pair.
Bounds windowOf(const Fraction& wanted, const Decimal& within);
bool holds(const Bounds& worst, const Bounds& window);

// A candidate judged: its exact key and output, the key in doubles (for the orders doubles can
// tell), its positions and their count of parts (R1 + R2 and R1 are worked out from the
// positions where a tie needs them).
struct Judged {
    Fraction key;
    double near;
    std::uint32_t r1, r2;
    Fraction output;
    int parts = 2;
};

// The candidate's exact key; none when `filter` and its worst case leaves the bound, or when it
// draws a current outside the window.
std::optional<Judged> judgePair(const Candidate& candidate, const Positions& positions,
                                const ExactQuery& q, Rank rank, bool filter);

// The candidates of the pool that the exact ranking needs. Where the output and its worst case
// are R1 : R2's alone (no load, no pin current, no current window), pairs with exactly one
// output share their key and their verdict on the bound, and only the first of them counts: of
// the pairs of whole-number positions with exactly the same R1 : R2, and of all the pairs whose
// output is exactly the wanted one (both found in whole numbers), only those with the fewest
// parts and the smallest R1 + R2 (as far as doubles can tell) stay. The rest stay.
std::vector<Candidate> needed(std::vector<Candidate> pool, const Positions& positions,
                              const DividerQuery& query);

// u ranks before v: by the key (in doubles where they tell, else exactly), then the fewer parts,
// then the smaller R1 + R2, then the smaller R1, then by the positions' forms.
bool ranksBefore(const Judged& u, const Judged& v, double wanted, const Positions& positions);
// The first `top` distinct outputs of `judged` in that order.
std::vector<Judged> rankJudged(std::vector<Judged> judged, std::size_t top, double wanted,
                               const Positions& positions);

} // namespace zel::divider_steps
