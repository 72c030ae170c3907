// SPDX-License-Identifier: MIT
#include "zel/resistors/dividers.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "nearness.h"
#include "quote.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"

namespace zel {

using namespace detail;

namespace {

// Finds the two parts whose unloaded ratio R2 / (R1 + R2) comes nearest to Vout / Vin, then gives
// the output voltage and current as exact fractions. For each R1 the ideal R2 is computed in
// doubles and looked up in the sorted parts, and `scan` starts from there. One judge serves all
// R1s, so the best pair carries over from one to the next; it is given the target both as a double
// and as an exact ratio.
double fromText(const std::string& text) {
    double value = 0; // stays so when the text is below a double's range
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Indices into `parts`, which also index the arrays of `PartsInUnit`.
struct Pick {
    std::uint32_t r1 = 0, r2 = 0;
};

} // namespace

Divider nearestDivider(std::span<const Decimal> parts, const Decimal& vin, const Decimal& vout,
                       std::span<const std::uint64_t> held) {
    if (parts.empty() || parts.size() > kMaxParts || digitSpan(parts) > kMaxPartDigits)
        throw std::invalid_argument("parts that a divider search does not take");
    if (vout.isZero() || !(vout < vin))
        throw std::invalid_argument("a divider needs 0 < Vout < Vin");
    // A single part can only pair with itself, so two of it must be held; otherwise the search
    // would admit no pair at all.
    if (!held.empty() && (held.size() != parts.size() || (parts.size() == 1 && held[0] < 2)))
        throw std::invalid_argument("a count for each part, and two parts");
    const PartsInUnit units(parts);
    const std::size_t n = parts.size();
    const double* x = units.ohms.data();
    const double* g = units.siemens.data();

    // The wanted ratio R2 / (R1 + R2) = vout / vin, exactly and in doubles.
    const std::int64_t eIn = vin.exponent(), eOut = vout.exponent();
    // Only the side with the larger exponent is scaled up, which keeps both whole: 3.3 of 5 V is
    // 33 over 5 · 10, or 33/50.
    ExactTarget ratio(Natural::fromDigits(vout.digits()) *
                          Natural::powerOfTen(std::max<std::int64_t>(eOut - eIn, 0)),
                      Natural::fromDigits(vin.digits()) *
                          Natural::powerOfTen(std::max<std::int64_t>(eIn - eOut, 0)));
    const std::int64_t scale = vin.magnitude(); // keeps the doubles off a subnormal vin
    const double wanted = fromText(vout.digits() + "e" + std::to_string(eOut - scale)) /
                          fromText(vin.digits() + "e" + std::to_string(eIn - scale));

    const auto& whole = units.whole;
    const auto sum = [&](const Pick& p) { return whole[p.r1] + whole[p.r2]; };
    const auto evaluate = [&](const Pick& p) {
        // Both numbers are in the parts' common unit, which cancels in the ratio.
        return ExactValue{whole256(whole[p.r2]), whole256(sum(p))};
    };
    const auto smaller = [&](const Pick& p, const Pick& best, int, int) {
        // Prefers the pair with the smaller total resistance; an equal total does not count as
        // smaller.
        return sum(p) < sum(best) ? -1 : 1;
    };
    const auto search = [&](auto admit) {
        Judge<Pick, decltype(evaluate), decltype(smaller), decltype(admit)> judge(
            wanted, ratio, evaluate, smaller, admit);
        for (std::size_t a = 0; a < n; ++a) {
            // Solving the ratio for R2: with 0.66 wanted, an R1 of 1000 asks for about 1941. A
            // Vout just under Vin can round `wanted` to 1, where the division would fail; infinity
            // then starts the search past the largest part.
            const double xa = x[a];
            // R2 / (R1 + R2) = 1 / (1 + R1 / R2) rises with R2.
            const double r2 = wanted < 1 ? wanted * xa / (1 - wanted) : INFINITY;
            const std::size_t p = static_cast<std::size_t>(std::lower_bound(x, x + n, r2) - x);
            scan(
                p, n, wanted, [&](std::size_t b) { return 1 / (1 + xa * g[b]); },
                [&](std::size_t b) {
                    return Pick{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
                },
                judge);
        }
        return judge.best();
    };
    // The counts matter only when one part fills both places.
    const Pick best =
        held.empty() ? search(AdmitAll{})
                     : search([held](const Pick& p) { return p.r1 != p.r2 || held[p.r1] >= 2; });
    const Fraction r1 = Fraction::of(parts[best.r1]), r2 = Fraction::of(parts[best.r2]);
    const Fraction in = Fraction::of(vin);
    return {parts[best.r1], parts[best.r2], in * (r2 / (r1 + r2)), in / (r1 + r2)};
}

} // namespace zel
