// SPDX-License-Identifier: MIT
#include "zel/answers/divider.h"

#include <algorithm>
#include <string>

#include "drift.h"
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
    if (!text || refusal)
        return std::nullopt;
    const PercentReading reading =
        input == Input::Within ? parsePercent(*text) : parseTolerance(*text);
    if (!reading.ok())
        refusal = refusalOf(input, *text, reading.refusal);
    return reading.percent;
}

struct Window {
    Decimal low, high;
};

// "LOW..HIGH" of currents, or with `single` one current for both ends; zero allowed.
std::optional<Window> readCurrents(std::optional<std::string_view> text, Input input, bool single,
                                   Refusal& refusal) {
    if (!text || refusal)
        return std::nullopt;
    const std::size_t dots = text->find("..");
    if (dots == std::string_view::npos && !single) {
        refusal = {input, RefusalKind::Usage,
                   "write the range of currents as LOW..HIGH, such as 10u..1m, not " +
                       quoted(*text)};
        return std::nullopt;
    }
    const std::string_view low = dots == std::string_view::npos ? *text : text->substr(0, dots);
    const std::string_view high = dots == std::string_view::npos ? *text : text->substr(dots + 2);
    Window window;
    for (const auto& [part, value] : {std::pair{low, &window.low}, std::pair{high, &window.high}}) {
        const CurrentReading reading = parseSmallCurrent(part, true);
        if (!reading.ok()) {
            refusal = refusalOf(input, part, reading.refusal);
            return std::nullopt;
        }
        *value = reading.amps;
    }
    if (window.high < window.low) {
        refusal = {input, RefusalKind::Usage,
                   "the range " + quoted(*text) + " is written backwards: LOW..HIGH"};
        return std::nullopt;
    }
    return window;
}

// What the pair tools share: the parts, their tolerance and drift, the bound, the count, and
// the parts of each position.
struct Shared {
    PartsOrRefusal chosen;
    DividerQuery query;
    Refusal refusal;
};

Shared readShared(const PartsChoice& choice, const DividerOptions& options) {
    Shared s;
    s.chosen =
        choosePartsFor(choice, kDividerRange, options.parts == 2 ? kMaxPairedParts : kMaxParts);
    if (!s.chosen.ok()) {
        s.refusal = s.chosen.refusal;
        return s;
    }
    if (const std::vector<std::uint64_t>& held = s.chosen.counts; held.size() == 1 && held[0] < 2) {
        s.refusal = {Input::Parts, RefusalKind::Usage,
                     "the stock holds one part, " + s.chosen.parts[0].text() +
                         " ohms: a divider needs two"};
        s.chosen.refusal = s.refusal;
        return s;
    }
    ToleranceOrRefusal tolerance = toleranceFor(options.tolerance, choice);
    s.refusal = std::move(tolerance.refusal);
    s.query.tolerance = tolerance.percent;
    s.query.top = options.top ? options.top : 1;
    s.query.positionParts = options.parts;
    if (options.parts != 1 && options.parts != 2)
        s.refusal = {Input::PositionParts, RefusalKind::Usage,
                     "each position of a pair is 1 or 2 parts, not " +
                         std::to_string(options.parts)};
    return s;
}

// The bound and the drift, read after each tool's own inputs; the bound needs a worst case.
void readBound(Shared& s, const DividerOptions& options) {
    s.query.drift = readDrift(options.tempco, options.temperature, s.refusal);
    if (!s.refusal && s.query.within && !s.query.tolerance && !s.query.drift)
        s.refusal = {Input::Within, RefusalKind::Usage,
                     "'--within' needs the parts' tolerance: a stock and E3 state none, "
                     "give it with --tolerance"};
}

void setWindow(DividerQuery& query, const std::optional<Window>& window) {
    if (!window)
        return;
    query.currentLow = window->low;
    query.currentHigh = window->high;
}

// The search's pairs and its notes; `of` names the wanted output in them ("5 V").
// The one pair a drawer's count can keep out is R1 = R2 of a part held once: `free`, the first
// pair of the search without counts, is told when it is that pair.
void noteRuledOut(DividerAnswer& answer, const PartsOrRefusal& chosen, const DividerPair& free) {
    const std::vector<std::uint64_t>& held = chosen.counts;
    if (held.empty() || !(free.r1 == free.r2) || free.net1.joint || free.net2.joint)
        return;
    const auto at = std::lower_bound(chosen.parts.begin(), chosen.parts.end(), free.r1);
    if (at == chosen.parts.end() || !(*at == free.r1))
        return;
    const std::uint64_t n = held[static_cast<std::size_t>(at - chosen.parts.begin())];
    if (n >= 2)
        return;
    answer.ruledOut = free;
    answer.ruledOutHeld = n;
}

DividerAnswer designed(DividerAnswer answer, const Shared& s, const DividerOptions& options,
                       const std::string& of) {
    answer.ranked = options.top != 0;
    const std::vector<std::uint64_t>& held = s.chosen.counts;
    DividerDesign design = designDivider(s.chosen.parts, s.query, held);
    if (!held.empty()) {
        const DividerDesign free = designDivider(s.chosen.parts, s.query);
        if (!free.pairs.empty() && free.withinMet == design.withinMet &&
            free.currentMet == design.currentMet)
            noteRuledOut(answer, s.chosen, free.pairs.front());
    }
    answer.pairs = std::move(design.pairs);
    if (!design.currentMet)
        answer.refusal = {Input::CurrentWindow, RefusalKind::Partial,
                          "no pair draws a current within " + quoted(*options.current) +
                              "; the nearest without that window are shown"};
    else if (!design.withinMet)
        answer.refusal = {Input::Within, RefusalKind::Partial,
                          "no pair keeps the worst case within \u00b1" + s.query.within->text() +
                              "% of " + of + "; the closest in the worst case is shown"};
    return answer;
}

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
    if (!(wanted.volts < in.volts)) {
        answer.refusal = {Input::Vout, RefusalKind::Usage,
                          "a divider's output must be below its input: VOUT " + quoted(vout) +
                              " is not less than VIN " + quoted(vin)};
        return answer;
    }
    Shared s = readShared(choice, options);
    if (!s.chosen.ok()) {
        answer.refusal = std::move(s.refusal);
        return answer;
    }
    DividerQuery& query = s.query;
    Refusal& refusal = s.refusal;
    query.vin = in.volts;
    query.vout = wanted.volts;
    query.vinTolerance = readPercent(options.vinTolerance, Input::VinTolerance, refusal);
    query.within = readPercent(options.within, Input::Within, refusal);
    if (options.load && !refusal) {
        const ResistanceReading load = parseResistance(*options.load);
        if (!load.ok())
            refusal = refusalOf(Input::Load, *options.load, load.refusal);
        query.load = load.ohms;
    }
    query.loadTolerance = readPercent(options.loadTolerance, Input::LoadTolerance, refusal);
    if (!refusal && query.loadTolerance && !query.load)
        refusal = {Input::LoadTolerance, RefusalKind::Usage,
                   "'--load-tolerance' needs the load, --load OHMS"};
    const std::optional<Window> window =
        readCurrents(options.current, Input::CurrentWindow, false, refusal);
    if (!refusal && window && window->high.isZero())
        refusal = {Input::CurrentWindow, RefusalKind::Usage,
                   "no current can lie in " + quoted(*options.current) +
                       ": a divider draws more than zero"};
    readBound(s, options);
    if (refusal) {
        answer.refusal = std::move(refusal);
        return answer;
    }
    setWindow(query, window);

    answer.wanted = Fraction::of(wanted.volts);
    answer.loaded = query.load.has_value();
    answer.ranked = options.top != 0;
    const bool search = query.load || query.within || options.top || window || options.parts != 1;
    if (!search) {
        const std::vector<std::uint64_t>& held = s.chosen.counts;
        const Divider nearest = nearestDivider(s.chosen.parts, in.volts, wanted.volts, held);
        answer.pairs.push_back(dividerPair(nearest.r1, nearest.r2, query));
        if (!held.empty()) {
            const Divider free = nearestDivider(s.chosen.parts, in.volts, wanted.volts);
            noteRuledOut(answer, s.chosen, dividerPair(free.r1, free.r2, query));
        }
        return answer;
    }
    return designed(std::move(answer), s, options, wanted.volts.text() + " V");
}

DividerAnswer regulator(std::string_view vout, std::string_view vref, bool adjustPin,
                        const PartsChoice& choice, const DividerOptions& options) {
    DividerAnswer answer;
    answer.circuit = adjustPin ? Circuit::AdjustPin : Circuit::Feedback;
    const VoltageReading out = parseVoltage(vout);
    if (!out.ok()) {
        answer.refusal = refusalOf(Input::Vout, vout, out.refusal);
        return answer;
    }
    const VoltageReading ref = parseVoltage(vref);
    if (!ref.ok()) {
        answer.refusal = refusalOf(Input::Reference, vref, ref.refusal);
        return answer;
    }
    if (!(ref.volts < out.volts)) {
        answer.refusal = {Input::Vout, RefusalKind::Usage,
                          "a regulator's output must be above its reference: VOUT " + quoted(vout) +
                              " is not more than VREF " + quoted(vref)};
        return answer;
    }
    Shared s = readShared(choice, options);
    if (!s.chosen.ok()) {
        answer.refusal = std::move(s.refusal);
        return answer;
    }
    DividerQuery& query = s.query;
    Refusal& refusal = s.refusal;
    query.circuit = answer.circuit;
    query.vin = ref.volts;
    query.vout = out.volts;
    query.vinTolerance = readPercent(options.vinTolerance, Input::VinTolerance, refusal);
    query.within = readPercent(options.within, Input::Within, refusal);
    if (const std::optional<Window> pin =
            readCurrents(options.pinCurrent, Input::PinCurrent, true, refusal)) {
        query.pinLow = pin->low;
        query.pinHigh = pin->high;
    }
    const std::optional<Window> window =
        readCurrents(options.current, Input::CurrentWindow, false, refusal);
    if (!refusal && window && !adjustPin) {
        // Through R1 flows the pin's current and the reference's over R2.
        const Fraction pin = (Fraction::of(query.pinLow) + Fraction::of(query.pinHigh)) *
                             Fraction{Natural(1), Natural(2), 0};
        if (!(pin < Fraction::of(window->high)))
            refusal = {Input::CurrentWindow, RefusalKind::Usage,
                       "no current can lie in " + quoted(*options.current) +
                           ": more than the pin's current flows through R1"};
    } else if (!refusal && window && window->high.isZero()) {
        refusal = {Input::CurrentWindow, RefusalKind::Usage,
                   "no current can lie in " + quoted(*options.current) +
                       ": more than zero flows through R1"};
    }
    readBound(s, options);
    if (refusal) {
        answer.refusal = std::move(refusal);
        return answer;
    }
    setWindow(query, window);
    answer.wanted = Fraction::of(out.volts);
    return designed(std::move(answer), s, options, out.volts.text() + " V");
}

DividerAnswer gain(std::string_view text, bool inverting, const PartsChoice& choice,
                   const DividerOptions& options) {
    DividerAnswer answer;
    answer.circuit = inverting ? Circuit::Inverting : Circuit::NonInverting;
    const AmountReading g = parseGain(text);
    if (!g.ok()) {
        answer.refusal = refusalOf(Input::Gain, text, g.refusal);
        return answer;
    }
    if (!inverting && !(Decimal("1", 0) < g.value)) {
        answer.refusal = {Input::Gain, RefusalKind::Usage,
                          "a non-inverting gain must be above 1, not " + quoted(text) +
                              "; an inverting one may be any above 0"};
        return answer;
    }
    Shared s = readShared(choice, options);
    s.query.within = readPercent(options.within, Input::Within, s.refusal);
    readBound(s, options);
    if (s.refusal) {
        answer.refusal = std::move(s.refusal);
        return answer;
    }
    s.query.circuit = answer.circuit;
    s.query.vin = Decimal("1", 0);
    s.query.vout = g.value;
    answer.wanted = Fraction::of(g.value);
    return designed(std::move(answer), s, options, "a gain of " + g.value.text());
}

} // namespace

DividerAnswer dividerAnswer(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                            const DividerOptions& options) {
    return guarded<DividerAnswer>([&] { return divider(vin, vout, choice, options); });
}

DividerAnswer regulatorAnswer(std::string_view vout, std::string_view vref, bool adjustPin,
                              const PartsChoice& choice, const DividerOptions& options) {
    return guarded<DividerAnswer>(
        [&] { return regulator(vout, vref, adjustPin, choice, options); });
}

DividerAnswer gainAnswer(std::string_view text, bool inverting, const PartsChoice& choice,
                         const DividerOptions& options) {
    return guarded<DividerAnswer>([&] { return gain(text, inverting, choice, options); });
}

} // namespace zel::answers
