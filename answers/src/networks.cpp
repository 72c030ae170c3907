// SPDX-License-Identifier: MIT
#include "zel/answers/networks.h"

#include "drift.h"
#include "guarded.h"
#include "zel/answers/escape.h"
#include "zel/answers/standard.h"
#include "zel/resistors/expression.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"

namespace zel::answers {
namespace {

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
    if (options.tolerance)
        tolerance = toleranceFor(options.tolerance, choice);
    const std::optional<Fraction> drift =
        readDrift(options.tempco, options.temperature, tolerance.refusal);
    if (tolerance.refusal) {
        answer.refusal = std::move(tolerance.refusal);
        return answer;
    }
    PartsOrRefusal chosen =
        choosePartsFor(choice, kCombineRange, count >= 3 ? kMaxPairedParts : kMaxParts);
    if (!chosen.ok()) {
        answer.refusal = std::move(chosen.refusal);
        return answer;
    }
    if (!cache.search || cache.parts != chosen.parts) {
        cache.search.reset(); // the old table goes before the new one is made
        cache.search = std::make_unique<NetworkSearch>(chosen.parts);
        cache.parts = std::move(chosen.parts);
    }
    NetworkSearch& search = *cache.search;
    answer.target = Fraction::of(reading.ohms);
    for (int k = 1; k <= count; ++k) {
        CombinedNetwork found{search.nearest(reading.ohms, k), std::nullopt};
        // Every part moved the same way moves the network with it, in series and in parallel.
        const Fraction& value = found.network.value;
        if (tolerance.percent)
            found.bounds = boundsOf(value, *tolerance.percent);
        if (drift) {
            const Fraction one = Fraction::of(Decimal("1", 0));
            const Bounds b = found.bounds.value_or(Bounds{value, value});
            found.bounds = Bounds{b.min * difference(one, *drift), b.max * (one + *drift)};
        }
        const bool exact = found.network.value == answer.target && !options.every;
        answer.networks.push_back(std::move(found));
        if (exact)
            break;
    }
    return answer;
}

} // namespace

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

int partsCount(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
}

CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options) {
    SearchCache once;
    return combineAnswer(target, count, choice, options, once);
}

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
                answer.refusal = refusalOf(Input::Tolerance, *tolerance, reading.refusal);
                return answer;
            }
            answer.bounds = boundsOf(value.ohms, reading.percent);
        }
        return answer;
    });
}

} // namespace zel::answers
