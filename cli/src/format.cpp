// SPDX-License-Identifier: MIT
#include "zel/cli/format.h"

#include "zel/answers/quantity.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/real_parts.h"

namespace zel::cli {
namespace {

using answers::Unit;

// A part's resistance: OHMS<TAB>SHORT, or readable.
std::string ohmsText(const Decimal& ohms, Numbers numbers) {
    // Readable folds the two columns into one, so whatever a caller appends moves one column to
    // the left: 4700 gives "4700", a tab and "4.7k" here, but the single column "4.7 kΩ" above.
    // The tab stands between the columns and not at the end, so callers add their own.
    if (numbers == Numbers::Readable)
        return answers::readableText(ohms, Unit::Ohm);
    return ohms.text() + "\t" + answers::shortText(ohms);
}

// A computed value to six figures.
std::string figures(const Fraction& value, Unit unit, Numbers numbers) {
    // The unit matters only here; the plain form below drops it, so a script has to know the unit
    // from the line's label.
    if (numbers == Numbers::Readable)
        return answers::readableText(value, unit);
    // Six figures are counted from the first significant digit, not from the point, and an exact
    // half goes to the even neighbour: 1.953125 lies halfway between 1.95312 and 1.95313 and
    // prints as 1.95312.
    return roundSignificant(value, 6).text();
}

// Writes one labelled line of the --nearest answer piece by piece into out, with no string for the
// whole line. The deviation arrives as finished text, so it is the same in both forms; it is the
// fourth column in plain lines and the third in readable ones.
void putLine(Output& out, std::string_view label, const answers::StandardDigits& standard,
             const std::string& deviation, Numbers numbers) {
    out.put(label);
    out.put('\t');
    if (numbers == Numbers::Readable) {
        out.put(answers::readableText(standard.value.decimal(), Unit::Ohm));
    } else {
        // The plain column is written from the digits and their exponent directly into out; only
        // the short and readable forms go through a Decimal.
        putPlainText(out, standard.view(), standard.exponent);
        out.put('\t');
        out.put(answers::shortText(standard.value.decimal()));
    }
    out.put('\t');
    out.put(deviation);
    out.put('\n');
}

std::string volts(const Fraction& v, const Fraction& wanted, Numbers numbers) {
    return figures(v, Unit::Volt, numbers) + "\t" + deviation(v, wanted, 4);
}

// The text starts with a tab and ends without one, so it can be appended to a finished line that
// has no line break yet. Callers skip the call when there are no bounds, which leaves the two
// columns out instead of printing them empty.
std::string bounds(const Bounds& b, Unit unit, Numbers numbers) {
    std::string text(1, '\t'); // appended piece by piece, which GCC 12 does not misread
    text.append(figures(b.min, unit, numbers)).append(1, '\t');
    return text.append(figures(b.max, unit, numbers));
}

} // namespace

// The rating is chosen from the exact watts, not from the rounded figures, and stays the same text
// in both forms. It is the smallest listed size of at least twice the power: 0.1 W needs 0.2 W, so
// 1/8 is too small and 1/4 W is named.
std::string powerText(const Fraction& watts, Numbers numbers) {
    return figures(watts, Unit::Watt, numbers) + "\t" + answers::ratingText(watts);
}

// The three value lines come in a fixed order and are written even when they repeat a value. A
// resistance between two standard values shows its nearer neighbour twice, as Nearest and again as
// Below or Above; a standard one such as 4.7k in E24 shows three different values, 4.7k, 4.3k and
// 5.1k.
void putNearestLines(const answers::NearestAnswer& answer, Output& out, Numbers numbers) {
    const answers::Found& found = answer.found;
    putLine(out, "Nearest", found.nearest(), found.nearestDeviation(), numbers);
    putLine(out, "Below", found.below, found.belowDeviation, numbers);
    putLine(out, "Above", found.above, found.aboveDeviation, numbers);
    // An empty list means that colour bands cannot express the value; the whole line is dropped
    // then, so readers have to go by the label and not by the line's position.
    if (!found.bands.empty()) {
        out.put("Bands\t");
        putBands(out, found.bands);
        out.put('\n');
    }
    // The table holds pointers to the answer's strings, so no code is copied, and the answer
    // outlives the loop. std::pair turns each label into a plain character pointer, which gives
    // the three entries one type although the labels differ in length; a new entry has to keep
    // that type. The labels carry their own tab.
    for (const auto& [label, code] : {std::pair{"3-character\t", &answer.codes.threeDigit},
                                      std::pair{"4-character\t", &answer.codes.fourDigit},
                                      std::pair{"EIA-96\t", &answer.codes.eia96}})
        if (!code->empty()) {
            out.put(label);
            out.put(*code);
            out.put('\n');
        }
}

// Only the Value line is certain; the other two depend on what the marking states. The code "472"
// gives a single line with 4700, since digit codes state no tolerance, while six colour bands can
// give all three.
void putMarkingLines(const answers::MarkingAnswer& answer, Output& out, Numbers numbers) {
    out.put("Value\t");
    out.put(ohmsText(answer.ohms, numbers));
    out.put('\n');
    // The test asks whether a tolerance is present, not whether it differs from zero.
    if (answer.tolerancePercent) {
        out.put("Tolerance\t");
        out.put(toleranceText(*answer.tolerancePercent));
        out.put('\n');
    }
    if (answer.tempcoPpmPerKelvin) {
        out.put("Tempco\t");
        out.put(tempcoText(*answer.tempcoPpmPerKelvin));
        out.put('\n');
    }
}

// Prints a numbered line for each network and, directly below it, an unnumbered Limited line when
// the stock's counts kept out a nearer one. The lines belong together as a pair, so the order of
// the two writes in the loop matters.
void putCombineLines(const answers::CombineAnswer& answer, Output& out, Numbers numbers) {
    // The first column is the position in the list, not a number read from the network. It equals
    // the number of parts only while the search delivers one network for each count, rising from
    // 1.
    std::size_t count = 0;
    for (const answers::CombinedNetwork& found : answer.networks) {
        // Shared by the numbered line and the Limited line, so that both describe a network in the
        // same columns.
        const auto columns = [&answer, numbers](const Network& network) {
            // Rounding is for display only; the deviation below uses the exact value. For 2.2k |
            // 4.7k the exact value is 1498.5507..., shown as 1498.55. Against a target of 1500
            // that is -0.0966 %, where the rounded figure would have given -0.0967 %.
            const Decimal ohms = roundSignificant(network.value, 6);
            return answers::networkText(network) + "\t" + ohmsText(ohms, numbers) + "\t" +
                   deviation(network.value, answer.target, 4);
        };
        std::string line = std::to_string(++count) + "\t" + columns(found.network);
        // Min and Max follow the deviation, and only when the search had a tolerance to work them
        // out from.
        if (found.bounds)
            line += bounds(*found.bounds, Unit::Ohm, numbers);
        out.put(line);
        out.put('\n');
        // The word Limited takes the place of the number, and count does not advance, so the next
        // network keeps its own number. Each part the stock is short of adds one more column,
        // which makes the length of this line vary.
        if (found.ruledOut) {
            std::string limited = "Limited\t" + columns(found.ruledOut->network);
            for (const answers::Shortage& s : found.ruledOut->shortages)
                limited.append(1, '\t').append(answers::shortageText(s.part, s.needs, s.held));
            out.put(limited);
            out.put('\n');
        }
    }
}

namespace {

// A position's line: OHMS and SHORT for one part (or the readable value); NETWORK first for two.
std::string positionLine(std::string_view name, const Decimal& ohms, const Network& network,
                         Numbers numbers) {
    // The line ends with its own line break, so the caller can join several into one block. A
    // single part gives the name, ohms and short form; two joined parts put the network's text
    // before the ohms, which moves those columns one to the right.
    std::string line(name);
    line += '\t';
    if (network.joint)
        line.append(answers::networkText(network)).append(1, '\t');
    return line.append(ohmsText(ohms, numbers)).append(1, '\n');
}

// A position in a ranked line: OHMS (or the readable value) for one part, NETWORK for two.
std::string positionColumn(const Decimal& ohms, const Network& network, Numbers numbers) {
    // A ranked line needs exactly one column for each position, or R2 and the output would shift
    // between rows. So a joined pair of parts shows its network instead of its value, not in
    // addition to it.
    if (network.joint)
        return answers::networkText(network);
    return numbers == Numbers::Readable ? answers::readableText(ohms, Unit::Ohm) : ohms.text();
}

// A gain has no unit: its figures stay plain in the readable lines too.
Numbers outputNumbers(const answers::DividerAnswer& answer, Numbers numbers) {
    // Without this a readable gain would go through the volt formatting and come out as a voltage.
    // Only the output columns use the result; the resistances keep the form that was asked for.
    return isGain(answer.circuit) ? Numbers::Plain : numbers;
}

} // namespace

// Writes one pair as a block of labelled lines. The block is gathered in a string first, and the
// optional lines are added in the order in which a reader meets them: parts, output, output
// without load, worst case, then current and power.
void putPairLines(const DividerPair& pair, const answers::DividerAnswer& answer, Output& out,
                  Numbers numbers) {
    const std::string_view output = isGain(answer.circuit) ? "Gain" : "Vout";
    // Two forms are in play from here on: outputs for the Vout or Gain figures, numbers for
    // resistances, current and power.
    const Numbers outputs = outputNumbers(answer, numbers);
    std::string lines = positionLine("R1", pair.r1, pair.net1, numbers) +
                        positionLine("R2", pair.r2, pair.net2, numbers) + std::string(output) +
                        "\t" + volts(pair.vout, answer.wanted, outputs) + "\n";
    // With a load, the Vout line above is the loaded output; this adds the same pair without it,
    // measured against the same wanted value.
    if (answer.loaded)
        lines += "Vout open\t" + volts(pair.voutOpen, answer.wanted, numbers) + "\n";
    // Unlike the ranked line, each extreme gets a line of its own with its own deviation from the
    // wanted value.
    if (pair.worst)
        lines += std::string(output) + " min\t" + volts(pair.worst->min, answer.wanted, outputs) +
                 "\n" + std::string(output) + " max\t" +
                 volts(pair.worst->max, answer.wanted, outputs) + "\n";
    // A gain is a ratio and names no input voltage, so there is nothing to work out a current or a
    // dissipation from; the block ends here.
    if (isGain(answer.circuit)) {
        out.put(lines);
        return;
    }
    out.put(lines + "Current\t" + figures(pair.current, Unit::Ampere, numbers) + "\nPower R1\t" +
            powerText(pair.powerR1, numbers) + "\nPower R2\t" + powerText(pair.powerR2, numbers) +
            "\n");
}

// Writes one pair as a single row, for lists of several. The caller passes the rank counted from
// 1. Loaded output, current and power have no column here; they appear only in the block form.
void putRankLine(std::size_t rank, const DividerPair& pair, const answers::DividerAnswer& answer,
                 Output& out, Numbers numbers) {
    const Numbers outputs = outputNumbers(answer, numbers);
    std::string line = std::to_string(rank) + "\t" + positionColumn(pair.r1, pair.net1, numbers) +
                       "\t" + positionColumn(pair.r2, pair.net2, numbers) + "\t" +
                       volts(pair.vout, answer.wanted, outputs);
    // The two extremes come without deviations. For a gain the volt unit passed here has no
    // effect, because outputs is plain then.
    if (pair.worst)
        line += bounds(*pair.worst, Unit::Volt, outputs);
    out.put(line);
    out.put('\n');
}

// The answer as a whole says whether it is ranked, so blocks and rows are not mixed in one output.
// putGain uses this function as well, which is why the helpers above ask for the circuit.
void putDividerLines(const answers::DividerAnswer& answer, Output& out, Numbers numbers) {
    // The loop body is the one if/else below, without braces; a second statement would need them.
    // With no pairs it writes nothing.
    for (std::size_t i = 0; i < answer.pairs.size(); ++i)
        if (answer.ranked)
            putRankLine(i + 1, answer.pairs[i], answer, out, numbers);
        else
            putPairLines(answer.pairs[i], answer, out, numbers);
    // A pair can run short by a count only when both positions take the same value, so the need is
    // a fixed 2 and r1 stands for both parts. With one 1k held, the last column reads "needs 2 of
    // 1k, 1 held".
    if (const std::optional<DividerPair>& pair = answer.ruledOut)
        out.put("Limited\t" + pair->r1.text() + "\t" + pair->r2.text() + "\t" +
                volts(pair->vout, answer.wanted, numbers) + "\t" +
                answers::shortageText(pair->r1, 2, answer.ruledOutHeld) + "\n");
}

// The current and power belong to the chosen part, not to the ideal one. For 5 V, a 2 V LED and 20
// mA the resistor has to drop 3 V, so 150 ohms fits exactly: the current is 0.02 A with no
// deviation, the power 0.06 W, and twice that, 0.12 W, leads to a rating of 1/8 W. A larger part
// gives a current below the wanted one.
void putLedLines(const answers::LedChoice& led, Output& out, Numbers numbers) {
    out.put("Resistor\t" + ohmsText(led.ohms, numbers) + "\nCurrent\t" +
            figures(led.current, Unit::Ampere, numbers) + "\t" +
            deviation(led.current, led.wanted, 4) + "\nPower\t" + powerText(led.power, numbers) +
            "\n");
}

void putValueLines(const answers::NetworkValue& value, Output& out, Numbers numbers) {
    // Rounds to six figures before formatting, so that the plain and short columns show the same
    // number: 4.7k | 10k is 3197.2789... and appears as 3197.28.
    const auto line = [&out, numbers](std::string_view name, const Fraction& ohms) {
        out.put(std::string(name) + "\t" + ohmsText(roundSignificant(ohms, 6), numbers) + "\n");
    };
    line("Value", value.ohms);
    // Min and Max come together or not at all, depending on whether a tolerance was given.
    if (value.bounds) {
        line("Min", value.bounds->min);
        line("Max", value.bounds->max);
    }
}

// Takes no Numbers, so the list has plain columns whatever the request says. Each value gives one
// line whose later columns depend on its status, and the summary closes the list.
void putBomLines(const answers::BomAnswer& answer, Output& out) {
    // Appended piece by piece: GCC 12 misreads "\t" + text as an overlapping copy.
    const auto network = [](std::string& text, const answers::BomLine& line) {
        // The network is dereferenced without a test, so the caller has to make sure there is one:
        // the Network status relies on the search having set it, and the Missing case tests it
        // first.
        const Network& n = *line.network;
        text.append(1, '\t').append(answers::networkText(n)).append(1, '\t');
        text.append(roundSignificant(n.value, 6).text()).append(1, '\t');
        text.append(deviation(n.value, line.target, 4));
    };
    for (const answers::BomLine& line : answer.lines) {
        std::string text = answers::shortText(line.value);
        text.append(1, '\t').append(std::to_string(line.needed));
        // Each case adds its own leading tab and leaves the line without a trailing one, so a new
        // status has to do the same.
        switch (line.status) {
        case answers::BomStatus::InStock:
            text.append("\tin stock\t");
            // A value without a count in the drawer has no figure here and reads "unlimited". The
            // test is for presence, so a counted value that this line uses up still reads "0
            // left".
            if (line.left)
                text.append(std::to_string(*line.left)).append(" left");
            else
                text.append("unlimited");
            break;
        case answers::BomStatus::Network:
            text.append("\tnetwork");
            network(text, line);
            // Here the number itself is tested, so zero leaves the column out. When 5 are needed
            // and the drawer holds 2, those go first and the column reads "2 in stock"; the
            // network is then built for each of the other 3.
            if (line.fromStock)
                text.append(1, '\t').append(std::to_string(line.fromStock)).append(" in stock");
            break;
        // A network shown here is for information only: it came nearest but not near enough to
        // count. Without any, the line ends after the word.
        case answers::BomStatus::Missing:
            text.append("\tmissing");
            if (line.network)
                network(text, line);
            break;
        }
        out.put(text);
        out.put('\n');
    }
    // Written even when the list is empty. The first figure counts lines, so a value needed 25
    // times adds one and not 25.
    std::string summary = "Summary\t";
    summary.append(std::to_string(answer.lines.size())).append(" values\t");
    summary.append(std::to_string(answer.inStock)).append(" in stock\t");
    summary.append(std::to_string(answer.networks)).append(" from networks\t");
    summary.append(std::to_string(answer.missing)).append(" missing\n");
    out.put(summary);
}

} // namespace zel::cli
