// SPDX-License-Identifier: MIT
#include "zel/cli/format.h"

#include "zel/resistors/deviation.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/real_parts.h"

namespace zel::cli {
namespace {

void putLine(Output& out, std::string_view label, const answers::StandardDigits& standard,
             const std::string& deviation) {
    out.put(label);
    out.put('\t');
    putPlainText(out, standard.view(), standard.exponent);
    out.put('\t');
    out.put(answers::shortText(standard.value.decimal()));
    out.put('\t');
    out.put(deviation);
    out.put('\n');
}

std::string volts(const Fraction& v, const Fraction& wanted) {
    return roundSignificant(v, 6).text() + "\t" + deviation(v, wanted, 4);
}

std::string bounds(const Bounds& b) {
    std::string text(1, '\t'); // appended piece by piece, which GCC 12 does not misread
    text.append(roundSignificant(b.min, 6).text()).append(1, '\t');
    return text.append(roundSignificant(b.max, 6).text());
}

} // namespace

std::string powerText(const Fraction& watts) {
    const std::optional<std::string_view> rating = powerRating(watts);
    const Decimal shown = roundSignificant(watts, 6);
    std::string text = shown.text() + "\t";
    if (rating)
        return text + std::string(*rating);
    // Six figures of a little more than 2.5 W read 2.5: the rating says what holds.
    const bool readsOver = Fraction{Natural(5), Natural(2), 0} < Fraction::of(shown);
    return text + (readsOver ? "over" : "more than") + " 2.5 W: a power resistor";
}

void putNearestLines(const answers::NearestAnswer& answer, Output& out) {
    const answers::Found& found = answer.found;
    putLine(out, "Nearest", found.nearest(), found.nearestDeviation());
    putLine(out, "Below", found.below, found.belowDeviation);
    putLine(out, "Above", found.above, found.aboveDeviation);
    if (!found.bands.empty()) {
        out.put("Bands\t");
        putBands(out, found.bands);
        out.put('\n');
    }
}

void putMarkingLines(const answers::MarkingAnswer& answer, Output& out) {
    out.put("Value\t");
    out.put(answer.ohms.text());
    out.put('\t');
    out.put(answers::shortText(answer.ohms));
    out.put('\n');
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

std::string needsText(const Decimal& part, std::size_t needs, std::uint64_t held) {
    return "needs " + std::to_string(needs) + " of " + answers::shortText(part) + ", " +
           std::to_string(held) + " held";
}

void putCombineLines(const answers::CombineAnswer& answer, Output& out) {
    std::size_t count = 0;
    for (const answers::CombinedNetwork& found : answer.networks) {
        const auto columns = [&answer](const Network& network) {
            const Decimal ohms = roundSignificant(network.value, 6);
            return answers::networkText(network) + "\t" + ohms.text() + "\t" +
                   answers::shortText(ohms) + "\t" + deviation(network.value, answer.target, 4);
        };
        std::string line = std::to_string(++count) + "\t" + columns(found.network);
        if (found.bounds)
            line += bounds(*found.bounds);
        out.put(line);
        out.put('\n');
        if (found.ruledOut) {
            std::string limited = "Limited\t" + columns(found.ruledOut->network);
            for (const answers::Shortage& s : found.ruledOut->shortages)
                limited.append(1, '\t').append(needsText(s.part, s.needs, s.held));
            out.put(limited);
            out.put('\n');
        }
    }
}

void putPairLines(const DividerPair& pair, const answers::DividerAnswer& answer, Output& out) {
    std::string lines = "R1\t" + pair.r1.text() + "\t" + answers::shortText(pair.r1) + "\nR2\t" +
                        pair.r2.text() + "\t" + answers::shortText(pair.r2) + "\nVout\t" +
                        volts(pair.vout, answer.wanted) + "\n";
    if (answer.loaded)
        lines += "Vout open\t" + volts(pair.voutOpen, answer.wanted) + "\n";
    if (pair.worst)
        lines += "Vout min\t" + volts(pair.worst->min, answer.wanted) + "\nVout max\t" +
                 volts(pair.worst->max, answer.wanted) + "\n";
    out.put(lines + "Current\t" + roundSignificant(pair.current, 6).text() + "\nPower R1\t" +
            powerText(pair.powerR1) + "\nPower R2\t" + powerText(pair.powerR2) + "\n");
}

void putRankLine(std::size_t rank, const DividerPair& pair, const answers::DividerAnswer& answer,
                 Output& out) {
    std::string line = std::to_string(rank) + "\t" + pair.r1.text() + "\t" + pair.r2.text() + "\t" +
                       volts(pair.vout, answer.wanted);
    if (pair.worst)
        line += bounds(*pair.worst);
    out.put(line);
    out.put('\n');
}

void putDividerLines(const answers::DividerAnswer& answer, Output& out) {
    for (std::size_t i = 0; i < answer.pairs.size(); ++i)
        if (answer.ranked)
            putRankLine(i + 1, answer.pairs[i], answer, out);
        else
            putPairLines(answer.pairs[i], answer, out);
    if (const std::optional<DividerPair>& pair = answer.ruledOut)
        out.put("Limited\t" + pair->r1.text() + "\t" + pair->r2.text() + "\t" +
                volts(pair->vout, answer.wanted) + "\t" +
                needsText(pair->r1, 2, answer.ruledOutHeld) + "\n");
}

void putLedLines(const answers::LedChoice& led, Output& out) {
    out.put("Resistor\t" + led.ohms.text() + "\t" + answers::shortText(led.ohms) + "\nCurrent\t" +
            roundSignificant(led.current, 6).text() + "\t" + deviation(led.current, led.wanted, 4) +
            "\nPower\t" + powerText(led.power) + "\n");
}

void putValueLines(const answers::NetworkValue& value, Output& out) {
    const auto line = [&out](std::string_view name, const Fraction& ohms) {
        const Decimal rounded = roundSignificant(ohms, 6);
        out.put(std::string(name) + "\t" + rounded.text() + "\t" + answers::shortText(rounded) +
                "\n");
    };
    line("Value", value.ohms);
    if (value.bounds) {
        line("Min", value.bounds->min);
        line("Max", value.bounds->max);
    }
}

void putBomLines(const answers::BomAnswer& answer, Output& out) {
    // Appended piece by piece: GCC 12 misreads "\t" + text as an overlapping copy.
    const auto network = [](std::string& text, const answers::BomLine& line) {
        const Network& n = *line.network;
        text.append(1, '\t').append(answers::networkText(n)).append(1, '\t');
        text.append(roundSignificant(n.value, 6).text()).append(1, '\t');
        text.append(deviation(n.value, line.target, 4));
    };
    for (const answers::BomLine& line : answer.lines) {
        std::string text = answers::shortText(line.value);
        text.append(1, '\t').append(std::to_string(line.needed));
        switch (line.status) {
        case answers::BomStatus::InStock:
            text.append("\tin stock\t");
            if (line.left)
                text.append(std::to_string(*line.left)).append(" left");
            else
                text.append("unlimited");
            break;
        case answers::BomStatus::Network:
            text.append("\tnetwork");
            network(text, line);
            if (line.fromStock)
                text.append(1, '\t').append(std::to_string(line.fromStock)).append(" in stock");
            break;
        case answers::BomStatus::Missing:
            text.append("\tmissing");
            if (line.network)
                network(text, line);
            break;
        }
        out.put(text);
        out.put('\n');
    }
    std::string summary = "Summary\t";
    summary.append(std::to_string(answer.lines.size())).append(" values\t");
    summary.append(std::to_string(answer.inStock)).append(" in stock\t");
    summary.append(std::to_string(answer.networks)).append(" from networks\t");
    summary.append(std::to_string(answer.missing)).append(" missing\n");
    out.put(summary);
}

} // namespace zel::cli
