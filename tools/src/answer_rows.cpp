// SPDX-License-Identifier: MIT
#include "zel/tools/answer_rows.h"

#include <string>

#include "zel/resistors/deviation.h"
#include "zel/resistors/real_parts.h"

namespace zel::tools {
namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
QString text(const char* s) {
    return QString::fromUtf8(s);
}
QString figures(const Fraction& value) {
    return text(roundSignificant(value, 6).text());
}

QStringList standardRow(const char* label, const answers::StandardDigits& standard,
                        const std::string& deviation) {
    const Decimal ohms = standard.value.decimal();
    return {text(label), text(ohms.text()), text(answers::shortText(ohms)), text(deviation)};
}

// The output, its deviation from the wanted one.
QStringList volts(QStringList row, const Fraction& v, const Fraction& wanted) {
    return row << figures(v) << text(deviation(v, wanted, 4));
}

QStringList power(QStringList row, const Fraction& watts) {
    row << figures(watts);
    if (const std::optional<std::string_view> rating = powerRating(watts))
        return row << text(*rating);
    // Six figures of a little more than 2.5 W read 2.5: the rating says what holds.
    const bool readsOver =
        Fraction{Natural(5), Natural(2), 0} < Fraction::of(roundSignificant(watts, 6));
    return row << (readsOver ? QStringLiteral("over 2.5 W: a power resistor")
                             : QStringLiteral("more than 2.5 W: a power resistor"));
}

QStringList bounds(QStringList row, const std::optional<Bounds>& b) {
    if (b)
        row << figures(b->min) << figures(b->max);
    return row;
}

} // namespace

Rows nearestRows(const answers::NearestAnswer& answer) {
    const answers::Found& found = answer.found;
    Rows rows{standardRow("Nearest", found.nearest(), found.nearestDeviation()),
              standardRow("Below", found.below, found.belowDeviation),
              standardRow("Above", found.above, found.aboveDeviation)};
    if (!found.bands.empty()) {
        QStringList names;
        for (const std::string_view band : found.bands)
            names << text(band);
        rows.push_back({QStringLiteral("Bands"), names.join(QLatin1Char(' '))});
    }
    return rows;
}

Rows codeRows(const SmdCodes& codes) {
    Rows rows;
    for (const auto& [label, code] :
         {std::pair{"3-digit", &codes.threeDigit}, std::pair{"4-digit", &codes.fourDigit},
          std::pair{"EIA-96", &codes.eia96}})
        if (!code->empty())
            rows.push_back({text(label), text(*code)});
    return rows;
}

Rows markingRows(const answers::MarkingAnswer& answer) {
    Rows rows{
        {QStringLiteral("Value"), text(answer.ohms.text()), text(answers::shortText(answer.ohms))}};
    if (answer.tolerancePercent)
        rows.push_back(
            {QStringLiteral("Tolerance"), text(toleranceText(*answer.tolerancePercent))});
    if (answer.tempcoPpmPerKelvin)
        rows.push_back({QStringLiteral("Tempco"), text(tempcoText(*answer.tempcoPpmPerKelvin))});
    return rows;
}

Rows combineRows(const answers::CombineAnswer& answer) {
    Rows rows;
    for (const answers::CombinedNetwork& found : answer.networks) {
        const Decimal ohms = roundSignificant(found.network.value, 6);
        rows.push_back(
            bounds({QString::number(rows.size() + 1), text(answers::networkText(found.network)),
                    text(ohms.text()), text(answers::shortText(ohms)),
                    text(deviation(found.network.value, answer.target, 4))},
                   found.bounds));
    }
    return rows;
}

namespace {

// A position: OHMS and SHORT for one part; NETWORK, OHMS and SHORT for two.
QStringList positionRow(const char* name, const Decimal& ohms, const Network& network) {
    QStringList row{text(name)};
    if (network.joint)
        row << text(answers::networkText(network));
    return row << text(ohms.text()) << text(answers::shortText(ohms));
}

// In a ranked row: OHMS for one part, NETWORK for two.
QString positionCell(const Decimal& ohms, const Network& network) {
    return text(network.joint ? answers::networkText(network) : ohms.text());
}

bool isGain(Circuit c) {
    return c == Circuit::NonInverting || c == Circuit::Inverting;
}

} // namespace

Rows pairRows(const DividerPair& pair, const answers::DividerAnswer& answer) {
    const QString output = isGain(answer.circuit) ? QStringLiteral("Gain") : QStringLiteral("Vout");
    Rows rows{positionRow("R1", pair.r1, pair.net1), positionRow("R2", pair.r2, pair.net2),
              volts({output}, pair.vout, answer.wanted)};
    if (answer.loaded)
        rows.push_back(volts({QStringLiteral("Vout open")}, pair.voutOpen, answer.wanted));
    if (pair.worst) {
        rows.push_back(volts({output + QStringLiteral(" min")}, pair.worst->min, answer.wanted));
        rows.push_back(volts({output + QStringLiteral(" max")}, pair.worst->max, answer.wanted));
    }
    if (isGain(answer.circuit))
        return rows;
    rows.push_back({QStringLiteral("Current"), figures(pair.current)});
    rows.push_back(power({QStringLiteral("Power R1")}, pair.powerR1));
    rows.push_back(power({QStringLiteral("Power R2")}, pair.powerR2));
    return rows;
}

Rows rankRows(const answers::DividerAnswer& answer) {
    Rows rows;
    for (const DividerPair& pair : answer.pairs)
        rows.push_back(
            bounds(volts({QString::number(rows.size() + 1), positionCell(pair.r1, pair.net1),
                          positionCell(pair.r2, pair.net2)},
                         pair.vout, answer.wanted),
                   pair.worst));
    return rows;
}

Rows ledRows(const answers::LedChoice& led) {
    return {{QStringLiteral("Resistor"), text(led.ohms.text()), text(answers::shortText(led.ohms))},
            volts({QStringLiteral("Current")}, led.current, led.wanted),
            power({QStringLiteral("Power")}, led.power)};
}

} // namespace zel::tools
