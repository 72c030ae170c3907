// SPDX-License-Identifier: MIT
#include "zel/answers/divider.h"

#include <algorithm>
#include <string>

#include "guarded.h"
#include "zel/answers/escape.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {
namespace {

// A percentage of --vin-tolerance or --within.
std::optional<Decimal> readPercent(std::optional<std::string_view> text, Input input,
                                   Refusal& refusal) {
    // An earlier refusal skips this reading, so the first option that fails is the one reported.
    if (!text || refusal)
        return std::nullopt;
    const PercentReading reading =
        input == Input::Within ? parsePercent(*text) : parseTolerance(*text);
    // The percent is returned even on failure; divider checks refusal before the query is used.
    if (!reading.ok())
        refusal = refusalOf(input, *text, reading.refusal);
    return reading.percent;
}

// Checks run in a fixed order and the first failure returns at once: VIN, VOUT, their order, the
// parts, then the options. What passes goes into one DividerQuery, which feeds the search and the
// figures of each pair alike.
DividerAnswer divider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                      const DividerOptions& options) {
    DividerAnswer answer;
    const VoltageReading in = parseVoltage(vin);
    if (!in.ok()) {
        answer.refusal = refusalOf(Input::Vin, vin, in.refusal);
        return answer;
    }
    const VoltageReading wanted = parseVoltage(vout);
    if (!wanted.ok()) {
        answer.refusal = refusalOf(Input::Vout, vout, wanted.refusal);
        return answer;
    }
    // Written as a negated less-than so that equal voltages are refused too: 5 V from 5 V stops
    // here.
    if (!(wanted.volts < in.volts)) {
        answer.refusal = {Input::Vout, RefusalKind::Usage,
                          "a divider's output must be below its input: VOUT " + quoted(vout) +
                              " is not less than VIN " + quoted(vin)};
        return answer;
    }
    const PartsOrRefusal chosen = choosePartsFor(choice, kDividerRange, kMaxParts);
    if (!chosen.ok()) {
        answer.refusal = chosen.refusal;
        return answer;
    }

    ToleranceOrRefusal tolerance = toleranceFor(options.tolerance, choice);
    Refusal refusal = std::move(tolerance.refusal);
    // A top of 0 means no ranking was asked for. The query still has to ask for one pair, while
    // answer.ranked below keeps the distinction by testing options.top itself.
    DividerQuery query{in.volts,
                       wanted.volts,
                       tolerance.percent,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       options.top ? options.top : 1};
    query.vinTolerance = readPercent(options.vinTolerance, Input::VinTolerance, refusal);
    query.within = readPercent(options.within, Input::Within, refusal);
    if (options.load && !refusal) {
        const ResistanceReading load = parseResistance(*options.load);
        if (!load.ok())
            refusal = refusalOf(Input::Load, *options.load, load.refusal);
        query.load = load.ohms;
    }
    if (refusal) {
        answer.refusal = std::move(refusal);
        return answer;
    }
    // This comes after the refusals above because an unreadable --tolerance also leaves
    // query.tolerance empty, and must be reported as unreadable rather than as missing.
    if (query.within && !query.tolerance) {
        answer.refusal = {Input::Within, RefusalKind::Usage,
                          "'--within' needs the parts' tolerance: a stock and E3 state none, "
                          "give it with --tolerance"};
        return answer;
    }

    answer.wanted = Fraction::of(wanted.volts);
    answer.loaded = query.load.has_value();
    answer.ranked = options.top != 0;
    const std::vector<std::uint64_t>& held = chosen.counts;
    // Counts run parallel to chosen.parts, and an empty list means no counts apply. A single value
    // held once cannot make a pair; held twice, it can serve as both R1 and R2.
    if (held.size() == 1 && held[0] < 2) {
        answer.refusal = {Input::Parts, RefusalKind::Usage,
                          "the stock holds one part, " + chosen.parts[0].text() +
                              " ohms: a divider needs two"};
        return answer;
    }
    // An input tolerance alone does not call for the full search: dividerPair takes it from the
    // query for the nearest pair as well.
    const bool search = query.load || query.within || options.top;
    // The one pair a count can keep out is R1 = R2 of a part held once; the search without
    // counts tells whether that pair would have come first.
    const auto ruledOut = [&](const Decimal& r1, const Decimal& r2) {
        if (held.empty() || !(r1 == r2))
            return;
        // The binary search relies on chosen.parts being in ascending order. Since r1 was picked
        // from that list, the position found is its own and also indexes its count.
        const auto at = std::lower_bound(chosen.parts.begin(), chosen.parts.end(), r1);
        const std::uint64_t n = held[static_cast<std::size_t>(at - chosen.parts.begin())];
        // With 10k held once, a free choice of 10k and 10k is recorded with a count of 1; with two
        // or more held, the counts did not prevent it and nothing is recorded.
        if (n >= 2)
            return;
        answer.ruledOut = dividerPair(r1, r2, query);
        answer.ruledOutHeld = n;
    };
    if (!search) {
        const Divider nearest = nearestDivider(chosen.parts, in.volts, wanted.volts, held);
        answer.pairs.push_back(dividerPair(nearest.r1, nearest.r2, query));
        if (!held.empty()) {
            const Divider free = nearestDivider(chosen.parts, in.volts, wanted.volts);
            ruledOut(free.r1, free.r2);
        }
        return answer;
    }
    DividerDesign design = designDivider(chosen.parts, query, held);
    // The second search ignores the counts, and its first pair matters only if both searches agree
    // on meeting --within. The emptiness test must come before front().
    if (!held.empty()) {
        const DividerDesign free = designDivider(chosen.parts, query);
        if (!free.pairs.empty() && free.withinMet == design.withinMet)
            ruledOut(free.pairs.front().r1, free.pairs.front().r2);
    }
    answer.pairs = std::move(design.pairs);
    // A partial refusal travels with the pairs already moved into the answer. Reading query.within
    // here relies on withinMet being false only when --within was given.
    if (!design.withinMet)
        answer.refusal = {Input::Within, RefusalKind::Partial,
                          "no pair keeps the worst case within \u00b1" + query.within->text() +
                              "% of " + wanted.volts.text() +
                              " V; the closest in the worst case is shown"};
    return answer;
}

} // namespace

DividerAnswer dividerAnswer(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                            const DividerOptions& options) {
    // The lambda may capture by reference because guarded runs it before returning; whatever
    // standard exception the search throws becomes a refusal.
    return guarded<DividerAnswer>([&] { return divider(vin, vout, choice, options); });
}

} // namespace zel::answers
