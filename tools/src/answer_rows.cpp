// SPDX-License-Identifier: MIT
#include "zel/tools/answer_rows.h"

#include <string>

#include "zel/answers/quantity.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/real_parts.h"

namespace zel::tools {
namespace {

using answers::Unit;

// Turns finished answers into rows of text for the pages' tables. Each public function takes one
// kind of answer and returns its rows in display order, leaving out rows or cells for which the
// answer holds nothing. The small helpers take a row by value, add their cells and hand it back,
// so calls can be nested to build a row from left to right. The values come from the answer; what
// is worked out here is their wording, rounding, ratings and deviations. No state is kept between
// calls.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}
QString text(std::string_view s) {
    // A view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
// Needed for plain literals, which would convert equally well to a string or a view and make the
// call ambiguous.
QString text(const char* s) {
    return QString::fromUtf8(s);
}
// A computed quantity to six figures, with its prefix and unit.
QString quantity(const Fraction& value, Unit unit) {
    return text(answers::readableText(value, unit));
}
QString ohms(const Decimal& value) {
    return text(answers::readableText(value, Unit::Ohm));
}

QStringList standardRow(const char* label, const answers::StandardDigits& standard,
                        const std::string& deviation) {
    return {text(label), ohms(standard.value.decimal()), text(deviation)};
}

// The output, its deviation from the wanted one.
QStringList volts(QStringList row, const Fraction& v, const Fraction& wanted) {
    // Adds two cells: the voltage, then how far it lies from the wanted one.
    return row << quantity(v, Unit::Volt) << text(deviation(v, wanted, 4));
}

// Adds two cells: the power itself, then the rating text worked out from it.
QStringList power(QStringList row, const Fraction& watts) {
    return row << quantity(watts, Unit::Watt) << text(answers::ratingText(watts));
}

// Adds two cells or none. Without bounds the row simply ends early, so these must be the last
// cells of a row.
QStringList bounds(QStringList row, const std::optional<Bounds>& b, Unit unit) {
    if (b)
        row << quantity(b->min, unit) << quantity(b->max, unit);
    return row;
}

} // namespace

Rows nearestRows(const answers::NearestAnswer& answer) {
    const answers::Found& found = answer.found;
    Rows rows{standardRow("Nearest", found.nearest(), found.nearestDeviation()),
              standardRow("Below", found.below, found.belowDeviation),
              standardRow("Above", found.above, found.aboveDeviation)};
    // The bands share one cell, parted by spaces, and the row is left out when there are none.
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
    // The pairs hold pointers so that the codes are not copied. This order is the order of the
    // rows, and a value without a code of some kind gets no row for it.
    for (const auto& [label, code] :
         {std::pair{"3-character", &codes.threeDigit}, std::pair{"4-character", &codes.fourDigit},
          std::pair{"EIA-96", &codes.eia96}})
        if (!code->empty())
            rows.push_back({text(label), text(*code)});
    return rows;
}

// Each answer belongs to the series at the same index, so the answers must come in the order of
// res::eSeries(). If the second one failed, the third still gets the third name. The loop ends
// with the shorter of the two lists.
Rows everySeriesRows(std::span<const answers::NearestAnswer> answers) {
    Rows rows;
    const auto series = res::eSeries();
    for (std::size_t i = 0; i < answers.size() && i < series.size(); ++i)
        if (answers[i].ok())
            rows.push_back({text(series[i].name), ohms(answers[i].nearest),
                            text(answers[i].found.nearestDeviation())});
    return rows;
}

// The value has a row in every case; tolerance and tempco have one only where the marking gives
// them.
Rows markingRows(const answers::MarkingAnswer& answer) {
    Rows rows{{QStringLiteral("Value"), ohms(answer.ohms)}};
    if (answer.tolerancePercent)
        rows.push_back(
            {QStringLiteral("Tolerance"), text(toleranceText(*answer.tolerancePercent))});
    if (answer.tempcoPpmPerKelvin)
        rows.push_back({QStringLiteral("Tempco"), text(tempcoText(*answer.tempcoPpmPerKelvin))});
    return rows;
}

Rows combineRows(const answers::CombineAnswer& answer) {
    Rows rows;
    int count = 0;
    // The cells that numbered and limited rows have in common: the network, its value and its
    // deviation from the target.
    const auto columns = [&answer](QStringList row, const Network& network) {
        return row << text(answers::networkText(network)) << quantity(network.value, Unit::Ohm)
                   << text(deviation(network.value, answer.target, 4));
    };
    for (const answers::CombinedNetwork& found : answer.networks) {
        rows.push_back(
            bounds(columns({QString::number(++count)}, found.network), found.bounds, Unit::Ohm));
        // A network that was ruled out follows the one found in its place. It carries a word
        // instead of a number and leaves count alone, so the first column can read 1, Limited, 2.
        if (found.ruledOut) {
            QStringList limited = columns({QStringLiteral("Limited")}, found.ruledOut->network);
            // One more cell for each part that falls short, so these rows differ in length.
            for (const answers::Shortage& s : found.ruledOut->shortages)
                limited << text(answers::shortageText(s.part, s.needs, s.held));
            rows.push_back(limited);
        }
    }
    return rows;
}

// Gives one row or none. The output is written in volts, as suits a divider, and the divider page
// puts the row after the ranked ones.
Rows limitedRows(const answers::DividerAnswer& answer) {
    if (!answer.ruledOut)
        return {};
    const DividerPair& pair = *answer.ruledOut;
    // The shortage is worded for the value of R1, with two needed against the number held.
    return {volts({QStringLiteral("Limited"), ohms(pair.r1), ohms(pair.r2)}, pair.vout,
                  answer.wanted)
            << text(answers::shortageText(pair.r1, 2, answer.ruledOutHeld))};
}

// One row for each line of the list, then a summary. A row starts with the value and the number
// needed; the cells after that depend on the status.
Rows bomRows(const answers::BomAnswer& answer) {
    Rows rows;
    const auto network = [](QStringList row, const answers::BomLine& line) {
        // Read without a test, so a caller must know that the line has a network.
        const Network& n = *line.network;
        // As --bom prints it: the list's lines stay plain, for a list checked again by script.
        return row << text(answers::networkText(n)) << text(roundSignificant(n.value, 6).text())
                   << text(deviation(n.value, line.target, 4));
    };
    for (const answers::BomLine& line : answer.lines) {
        QStringList row{text(answers::shortText(line.value)), QString::number(line.needed)};
        switch (line.status) {
        case answers::BomStatus::InStock:
            row << QStringLiteral("in stock")
                << (line.left ? QStringLiteral("%1 left").arg(*line.left)
                              : QStringLiteral("unlimited"));
            break;
        case answers::BomStatus::Network:
            row = network(row << QStringLiteral("network"), line);
            // Zero adds no cell, so the row then ends with the deviation.
            if (line.fromStock)
                row << QStringLiteral("%1 in stock").arg(line.fromStock);
            break;
        case answers::BomStatus::Missing:
            row << QStringLiteral("missing");
            // A missing value may still come with a network. It is shown with its deviation, and
            // the status stays "missing".
            if (line.network)
                row = network(row, line);
            break;
        }
        rows.push_back(row);
    }
    rows.push_back({QStringLiteral("Summary"), QStringLiteral("%1 values").arg(answer.lines.size()),
                    QStringLiteral("%1 in stock").arg(answer.inStock),
                    QStringLiteral("%1 from networks").arg(answer.networks),
                    QStringLiteral("%1 missing").arg(answer.missing)});
    return rows;
}

namespace {

// A position: its value for one part; NETWORK, then the value, for two.
QStringList positionRow(const char* name, const Decimal& value, const Network& network) {
    // One part gives two cells, name and value. Two parts give three, with the network between
    // them.
    QStringList row{text(name)};
    if (network.joint)
        row << text(answers::networkText(network));
    return row << ohms(value);
}

// In a ranked row: the value for one part, NETWORK for two.
QString positionCell(const Decimal& value, const Network& network) {
    // Unlike positionRow(), this always gives a single cell, so the later columns of a ranked row
    // stay under their headings.
    return network.joint ? text(answers::networkText(network)) : ohms(value);
}

// The output, its deviation from the wanted one: volts, or a gain, which has no unit.
QStringList output(QStringList row, const Fraction& v, const answers::DividerAnswer& answer) {
    // A gain is rounded to six significant figures and gets no unit. Both ways add two cells, so
    // callers need not know which circuit they have.
    if (!isGain(answer.circuit))
        return volts(std::move(row), v, answer.wanted);
    return row << text(roundSignificant(v, 6).text()) << text(deviation(v, answer.wanted, 4));
}

// The counterpart of bounds() for either circuit: two cells when there are bounds, none otherwise.
QStringList outputBounds(QStringList row, const std::optional<Bounds>& b,
                         const answers::DividerAnswer& answer) {
    if (!isGain(answer.circuit))
        return bounds(std::move(row), b, Unit::Volt);
    if (b)
        row << text(roundSignificant(b->min, 6).text()) << text(roundSignificant(b->max, 6).text());
    return row;
}

} // namespace

Rows pairRows(const DividerPair& pair, const answers::DividerAnswer& answer) {
    const QString name = isGain(answer.circuit) ? QStringLiteral("Gain") : QStringLiteral("Vout");
    Rows rows{positionRow("R1", pair.r1, pair.net1), positionRow("R2", pair.r2, pair.net2),
              output({name}, pair.vout, answer)};
    // With a load, the output without it is shown as well, measured against the same wanted
    // voltage.
    if (answer.loaded)
        rows.push_back(volts({QStringLiteral("Vout open")}, pair.voutOpen, answer.wanted));
    // Each end of the worst case has its own row here, with its own deviation; rankRows() puts
    // both on one line without it.
    if (pair.worst) {
        rows.push_back(output({name + QStringLiteral(" min")}, pair.worst->min, answer));
        rows.push_back(output({name + QStringLiteral(" max")}, pair.worst->max, answer));
    }
    // Current and power are shown for a divider only, so a gain ends here.
    if (isGain(answer.circuit))
        return rows;
    rows.push_back({QStringLiteral("Current"), quantity(pair.current, Unit::Ampere)});
    rows.push_back(power({QStringLiteral("Power R1")}, pair.powerR1));
    rows.push_back(power({QStringLiteral("Power R2")}, pair.powerR2));
    return rows;
}

Rows rankRows(const answers::DividerAnswer& answer) {
    Rows rows;
    for (const DividerPair& pair : answer.pairs)
        rows.push_back(
            outputBounds(output({QString::number(rows.size() + 1),
                                 positionCell(pair.r1, pair.net1), positionCell(pair.r2, pair.net2)},
                                pair.vout, answer),
                         pair.worst, answer));
    return rows;
}

// The current's deviation is taken from the wanted current, since the resistor's value sets what
// really flows.
Rows ledRows(const answers::LedChoice& led) {
    return {{QStringLiteral("Resistor"), ohms(led.ohms)},
            {QStringLiteral("Current"), quantity(led.current, Unit::Ampere),
             text(deviation(led.current, led.wanted, 4))},
            power({QStringLiteral("Power")}, led.power)};
}

} // namespace zel::tools
