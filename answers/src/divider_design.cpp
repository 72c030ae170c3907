// SPDX-License-Identifier: MIT
#include <string>

#include "zel/answers/escape.h"
#include "zel/answers/real_parts.h"
#include "zel/answers/standard.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {

// Designs a divider from voltages the caller has already parsed, and returns the pairs together
// with tab-separated text for them. The tolerance is settled first: one given by the user wins, a
// stock has none, and otherwise the series supplies its own. dividerDesign gathers this and the
// other options into one query, and the first refusal stops the later readings. It then takes the
// nearest pair or runs the full search, and prints the result as a block of labelled lines per
// pair, or as one line per pair when a ranking was asked for.
ToleranceOrRefusal toleranceFor(std::optional<std::string_view> given, const PartsChoice& choice) {
    if (given) {
        const PercentReading reading = parseTolerance(*given);
        if (!reading.ok())
            return {std::nullopt, {safeRefusal(*given, reading.refusal)}};
        return {reading.percent, {}};
    }
    if (choice.stock)
        return {};
    const res::Series& series = seriesOrE96(choice.series);
    return {seriesTolerance(series.tolerancePermille), {}};
}

// Gives two columns, the watts to six significant figures and the rating. When powerRating has
// none to offer, the second column says so in words, so it is never blank.
std::string powerText(const Fraction& watts) {
    const std::optional<std::string_view> rating = powerRating(watts);
    return roundSignificant(watts, 6).text() + "\t" +
           (rating ? std::string(*rating) : std::string("over 2.5 W: a power resistor"));
}

namespace {

// Fills two columns, the voltage and its deviation from the wanted one, so each line built with it
// has one more column than it has values.
std::string volts(const Fraction& v, const Fraction& wanted) {
    return roundSignificant(v, 6).text() + "\t" + deviation(v, wanted, 4);
}

std::string pairLines(const DividerPair& pair, const Fraction& wanted, bool loaded) {
    std::string lines = "R1\t" + pair.r1.text() + "\t" + shortText(pair.r1) + "\nR2\t" +
                        pair.r2.text() + "\t" + shortText(pair.r2) + "\nVout\t" +
                        volts(pair.vout, wanted) + "\n";
    // The open-circuit voltage is printed only when a load was given, and the extremes below only
    // when the pair carries a worst case, so the number of lines varies.
    if (loaded)
        lines += "Vout open\t" + volts(pair.voutOpen, wanted) + "\n";
    if (pair.worst)
        lines += "Vout min\t" + volts(pair.worst->min, wanted) + "\nVout max\t" +
                 volts(pair.worst->max, wanted) + "\n";
    return lines + "Current\t" + roundSignificant(pair.current, 6).text() + "\nPower R1\t" +
           powerText(pair.powerR1) + "\nPower R2\t" + powerText(pair.powerR2) + "\n";
}

// A line has five columns: rank, R1, R2, Vout and its deviation. A worst case adds two more, the
// minimum and maximum, here without deviations, unlike in pairLines.
std::string rankLine(std::size_t rank, const DividerPair& pair, const Fraction& wanted) {
    std::string line = std::to_string(rank) + "\t" + pair.r1.text() + "\t" + pair.r2.text() + "\t" +
                       volts(pair.vout, wanted);
    if (pair.worst)
        line += "\t" + roundSignificant(pair.worst->min, 6).text() + "\t" +
                roundSignificant(pair.worst->max, 6).text();
    return line + "\n";
}

// A percentage of --vin-tolerance or --within.
std::optional<Decimal> readPercent(std::optional<std::string_view> text, bool tolerance,
                                   Refusal& refusal) {
    // Once a refusal is set, later options are not read, so the first problem is the one kept.
    if (!text || refusal)
        return std::nullopt;
    const PercentReading reading = tolerance ? parseTolerance(*text) : parsePercent(*text);
    if (!reading.ok())
        refusal = {safeRefusal(*text, reading.refusal)};
    return reading.percent;
}

} // namespace

DividerDesignAnswer dividerDesign(std::span<const Decimal> parts, const Decimal& in,
                                  const Decimal& wanted, const PartsChoice& choice,
                                  const DividerOptions& options) {
    ToleranceOrRefusal tolerance = toleranceFor(options.tolerance, choice);
    Refusal refusal = std::move(tolerance.refusal);
    // The query must ask for at least one pair, so a top of 0, meaning no ranking, becomes 1 here.
    DividerQuery query{in,
                       wanted,
                       tolerance.percent,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       options.top ? options.top : 1};
    query.vinTolerance = readPercent(options.vinTolerance, true, refusal);
    query.within = readPercent(options.within, false, refusal);
    if (options.load && !refusal) {
        const ResistanceReading load = parseResistance(*options.load);
        if (!load.ok())
            refusal = {safeRefusal(*options.load, load.refusal)};
        // Copied even when the reading failed; the refusal check below returns before the query is
        // used.
        query.load = load.ohms;
    }
    if (refusal)
        return {{}, {}, std::move(refusal)};
    // Tested after the refusals, since a tolerance that could not be read is empty too and has its
    // own message.
    if (query.within && !query.tolerance)
        return {{},
                {},
                {"'--within' needs the parts' tolerance: a stock and E3 state none, give it "
                 "with --tolerance"}};

    // Without a load, a --within limit or a ranking, the nearest pair is enough, and dividerPair
    // works out its figures from the same query.
    const bool search = query.load || query.within || options.top;
    DividerDesign design;
    if (search) {
        design = designDivider(parts, query);
    } else {
        const Divider nearest = nearestDivider(parts, in, wanted);
        design.pairs.push_back(dividerPair(nearest.r1, nearest.r2, query));
    }
    const Fraction target = Fraction::of(wanted);
    std::string lines;
    // The format follows options.top and not query.top, which is at least 1 and could not tell the
    // two cases apart. Ranks count from 1.
    for (std::size_t i = 0; i < design.pairs.size(); ++i)
        lines += options.top ? rankLine(i + 1, design.pairs[i], target)
                             : pairLines(design.pairs[i], target, query.load.has_value());
    // The lines must be built before this, because the pairs are moved out of design here;
    // withinMet is untouched by the move and is still read below.
    DividerDesignAnswer answer{std::move(design.pairs), std::move(lines), {}};
    if (!design.withinMet)
        answer.refusal = {"no pair keeps the worst case within \u00b1" + query.within->text() +
                              "% of " + wanted.text() +
                              " V; the closest in the worst case is shown",
                          false, true};
    return answer;
}

} // namespace zel::answers
