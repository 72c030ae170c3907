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

void putCombineLines(const answers::CombineAnswer& answer, Output& out) {
    std::size_t count = 0;
    for (const answers::CombinedNetwork& found : answer.networks) {
        const Decimal ohms = roundSignificant(found.network.value, 6);
        std::string line = std::to_string(++count) + "\t" + answers::networkText(found.network) +
                           "\t" + ohms.text() + "\t" + answers::shortText(ohms) + "\t" +
                           deviation(found.network.value, answer.target, 4);
        if (found.bounds)
            line += bounds(*found.bounds);
        out.put(line);
        out.put('\n');
    }
}

namespace {

// A position's line: OHMS and SHORT for one part; NETWORK, OHMS and SHORT for two.
std::string positionLine(std::string_view name, const Decimal& ohms, const Network& network) {
    std::string line(name);
    line += '\t';
    if (network.joint)
        line.append(answers::networkText(network)).append(1, '\t');
    return line.append(ohms.text()).append(1, '\t').append(answers::shortText(ohms)) + "\n";
}

// A position in a ranked line: OHMS for one part, NETWORK for two.
std::string positionColumn(const Decimal& ohms, const Network& network) {
    return network.joint ? answers::networkText(network) : ohms.text();
}

bool isGain(Circuit c) {
    return c == Circuit::NonInverting || c == Circuit::Inverting;
}

} // namespace

void putPairLines(const DividerPair& pair, const answers::DividerAnswer& answer, Output& out) {
    const std::string_view output = isGain(answer.circuit) ? "Gain" : "Vout";
    std::string lines = positionLine("R1", pair.r1, pair.net1) +
                        positionLine("R2", pair.r2, pair.net2) + std::string(output) + "\t" +
                        volts(pair.vout, answer.wanted) + "\n";
    if (answer.loaded)
        lines += "Vout open\t" + volts(pair.voutOpen, answer.wanted) + "\n";
    if (pair.worst)
        lines += std::string(output) + " min\t" + volts(pair.worst->min, answer.wanted) + "\n" +
                 std::string(output) + " max\t" + volts(pair.worst->max, answer.wanted) + "\n";
    if (isGain(answer.circuit)) {
        out.put(lines);
        return;
    }
    out.put(lines + "Current\t" + roundSignificant(pair.current, 6).text() + "\nPower R1\t" +
            powerText(pair.powerR1) + "\nPower R2\t" + powerText(pair.powerR2) + "\n");
}

void putRankLine(std::size_t rank, const DividerPair& pair, const answers::DividerAnswer& answer,
                 Output& out) {
    std::string line = std::to_string(rank) + "\t" + positionColumn(pair.r1, pair.net1) + "\t" +
                       positionColumn(pair.r2, pair.net2) + "\t" + volts(pair.vout, answer.wanted);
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

} // namespace zel::cli
