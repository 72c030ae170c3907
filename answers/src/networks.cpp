// SPDX-License-Identifier: MIT
#include "zel/answers/networks.h"

#include <algorithm>

#include "drift.h"
#include "guarded.h"
#include "zel/answers/escape.h"
#include "zel/answers/standard.h"
#include "zel/resistors/expression.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"

namespace zel::answers {
namespace {

// Finds, for each part count from 1 up to the one asked for, the network of parts whose resistance
// lies nearest a target, and writes networks and stock shortages as text. A request runs from
// combineAnswer through guarded into combine, which refuses at the first bad input and then calls
// one NetworkSearch per part count. That search lives in the caller's SearchCache and is rebuilt
// only when the list of parts differs, so the order of steps around the cache matters.
// networkValue goes the other way, from a written network to its resistance.
CombineAnswer combine(std::string_view target, int count, const PartsChoice& choice,
                      const CombineOptions& options, SearchCache& cache) {
    CombineAnswer answer;
    const ResistanceReading reading = parseResistance(target);
    if (!reading.ok()) {
        answer.refusal = refusalOf(Input::Target, target, reading.refusal);
        return answer;
    }
    if (count < 1 || count > 4) {
        answer.refusal = {Input::PartCount, RefusalKind::Usage, "a network has 1, 2, 3 or 4 parts"};
        return answer;
    }
    // MIN and MAX when asked for: the lines of a series stay as scripts read them.
    ToleranceOrRefusal tolerance;
    // toleranceFor falls back to the series' own tolerance when none is given, so calling it
    // without this test would put bounds on answers nobody asked them for.
    if (options.tolerance)
        tolerance = toleranceFor(options.tolerance, choice);
    const std::optional<Fraction> drift =
        readDrift(options.tempco, options.temperature, tolerance.refusal);
    if (tolerance.refusal) {
        answer.refusal = std::move(tolerance.refusal);
        return answer;
    }
    // The limit on different values drops to kMaxPairedParts once 3 or 4 parts are allowed; the
    // text in the refusal depends on the same constant.
    PartsOrRefusal chosen =
        choosePartsFor(choice, kCombineRange, count >= 3 ? kMaxPairedParts : kMaxParts);
    if (!chosen.ok()) {
        answer.refusal = std::move(chosen.refusal);
        return answer;
    }
    // Only the part values decide whether the search can be reused. Stock counts are handed to
    // each nearest call instead, so a changed count needs no new table.
    if (!cache.search || cache.parts != chosen.parts) {
        cache.search.reset(); // the old table goes before the new one is made
        cache.search = std::make_unique<NetworkSearch>(chosen.parts);
        // Moved only after the search was built from it. From here on the list is read from
        // cache.parts, as chosen.parts may be empty.
        cache.parts = std::move(chosen.parts);
    }
    NetworkSearch& search = *cache.search;
    answer.target = Fraction::of(reading.ohms);
    // Empty for a series or a stock without counts, which means no limit on how often a value is
    // used. The span looks into chosen, which has to outlive the loop.
    const std::span<const std::uint64_t> held = chosen.counts;
    for (int k = 1; k <= count; ++k) {
        std::optional<Network> fitting = search.nearest(reading.ohms, k, held);
        if (!fitting)
            break; // the stock holds fewer than k parts
        CombinedNetwork found{std::move(*fitting), std::nullopt, std::nullopt};
        if (!held.empty()) {
            Network free = search.nearest(reading.ohms, k);
            // The search is repeated without counts, and its result is kept only when strictly
            // nearer. At equal distance the stock has cost nothing, so there is nothing to report.
            if (distance(free.value, answer.target) < distance(found.network.value, answer.target))
                found.ruledOut = RuledOut{free, shortagesOf(free, cache.parts, held)};
        }
        // Every part moved the same way moves the network with it, in series and in parallel.
        const Fraction& value = found.network.value;
        if (tolerance.percent)
            found.bounds = boundsOf(value, *tolerance.percent);
        if (drift) {
            const Fraction one = Fraction::of(Decimal("1", 0));
            // Drift widens the tolerance bounds, or the bare value when there are none. With
            // bounds of 95 and 105 and a drift of 0.01, the result is 95 * 0.99 = 94.05 to 105 *
            // 1.01 = 106.05.
            const Bounds b = found.bounds.value_or(Bounds{value, value});
            found.bounds = Bounds{b.min * difference(one, *drift), b.max * (one + *drift)};
        }
        // Worked out before found is moved into the list, since value refers into it. An exact
        // match ends the loop, as more parts can't come nearer, unless options.every asks for the
        // rest.
        const bool exact = found.network.value == answer.target && !options.every;
        answer.networks.push_back(std::move(found));
        if (exact)
            break;
    }
    return answer;
}

} // namespace

std::string shortageText(const Decimal& part, std::size_t needs, std::uint64_t held) {
    return "needs " + std::to_string(needs) + " of " + shortText(part) + ", " +
           std::to_string(held) + " held";
}

// Recurses through the members and brackets each one that is itself a joint, but not the
// outermost: 1k in series with a parallel pair reads "1k + (220 | 330)".
std::string networkText(const Network& network) {
    if (!network.joint)
        return shortText(network.part);
    const std::string_view joint = *network.joint == Joint::Series ? " + " : " | ";
    std::string text;
    for (const Network& member : network.members) {
        if (!text.empty())
            text += joint;
        // Appended piece by piece: GCC 12 misreads "(" + text + ")" as an overlapping copy.
        if (member.joint)
            text.append(1, '(').append(networkText(member)).append(1, ')');
        else
            text += networkText(member);
    }
    return text;
}

// Needs parts in ascending order for the binary search, and held with one count for each part at
// the same index.
std::vector<Shortage> shortagesOf(const Network& network, std::span<const Decimal> parts,
                                  std::span<const std::uint64_t> held) {
    std::vector<std::size_t> uses(parts.size(), 0);
    const auto count = [&](const auto& self, const Network& n) -> void {
        if (!n.joint) {
            // lower_bound gives the first part not less than the one sought, so equality is tested
            // as well; a value absent from the list is not counted.
            const auto at = std::lower_bound(parts.begin(), parts.end(), n.part);
            if (at != parts.end() && *at == n.part)
                ++uses[static_cast<std::size_t>(at - parts.begin())];
            return;
        }
        for (const Network& member : n.members)
            self(self, member);
    };
    count(count, network);
    std::vector<Shortage> shortages;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (uses[i] > 0 && uses[i] > held[i])
            shortages.push_back({parts[i], uses[i], held[i]});
    return shortages;
}

// Takes exactly one digit from 1 to 4: "3" gives 3, while "42" or an empty text gives 0, a count
// that combine refuses.
int partsCount(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
}

CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options) {
    SearchCache once;
    return combineAnswer(target, count, choice, options, once);
}

// The cache is changed in place, so calls that share one must not overlap.
CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options, SearchCache& cache) {
    CombineAnswer answer =
        guarded<CombineAnswer>([&] { return combine(target, count, choice, options, cache); });
    if (answer.refusal.kind == RefusalKind::Fault)
        cache = {}; // a search that failed half-way is not kept
    return answer;
}

NetworkValue networkValue(std::string_view network, std::optional<std::string_view> tolerance) {
    return guarded<NetworkValue>([&] {
        NetworkValue answer;
        const ExpressionValue value = evaluateNetwork(network);
        if (!value.ok()) {
            answer.refusal = refusalOf(Input::Network, network, value.refusal);
            return answer;
        }
        answer.ohms = value.ohms;
        if (tolerance) {
            const PercentReading reading = parseTolerance(*tolerance);
            if (!reading.ok()) {
                // answer.ohms is already set here, so a caller has to look at the refusal before
                // using the value.
                answer.refusal = refusalOf(Input::Tolerance, *tolerance, reading.refusal);
                return answer;
            }
            answer.bounds = boundsOf(value.ohms, reading.percent);
        }
        return answer;
    });
}

} // namespace zel::answers
