// SPDX-License-Identifier: MIT
// The one formatter of the resistor tools' answers: the lines zelcalc-cli prints, made from the
// data of answers/, NAME<TAB>VALUE... a line, each ending in '\n'. With Numbers::Readable
// (--readable) each quantity is one column with its SI prefix and unit, as the tools window
// shows it: OHMS<TAB>SHORT becomes "4.7 kΩ", AMPS "404.654 µA", VOLTS "3.30446 V".
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "zel/answers/bom.h"
#include "zel/answers/divider.h"
#include "zel/answers/led.h"
#include "zel/answers/networks.h"
#include "zel/answers/standard.h"
#include "zel/cli/output.h"
#include "zel/resistors/natural.h"

namespace zel::cli {

enum class Numbers { Plain, Readable };

// "WATTS<TAB>RATING": the dissipation to six figures and the rating to buy; above 2.5 W a
// power resistor, said so that it holds also where six figures read 2.5.
std::string powerText(const Fraction& watts, Numbers numbers = Numbers::Plain);

// --nearest:
//   Nearest<TAB>OHMS<TAB>SHORT<TAB>DEVIATION
//   Below<TAB>…
//   Above<TAB>…
//   Bands<TAB>COLOURS     (left out when the code cannot express the nearest value)
//   3-character<TAB>CODE  (the nearest value's SMD codes, each left out when it has none)
//   4-character<TAB>CODE
//   EIA-96<TAB>CODE
// Below and above are the neighbours either side, also of a value that is itself standard.
void putNearestLines(const answers::NearestAnswer& answer, Output& out,
                     Numbers numbers = Numbers::Plain);

// The band names separated by spaces.
template <class Sink> void putBands(Sink& out, const ColourCode& bands) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i > 0)
            out.put(' ');
        out.put(bands[i]);
    }
}

// The columns of a `--nearest -` line after its text:
//   <TAB>NEAREST<TAB>DEVIATION<TAB>BELOW<TAB>DEVIATION<TAB>ABOVE<TAB>DEVIATION<TAB>BANDS
// into anything with put(std::string_view) and put(char).
template <class Sink> void putNearestColumns(Sink& out, const answers::Found& found) {
    const auto column = [&out](const answers::StandardDigits& ohms, const std::string& deviation) {
        out.put('\t');
        putPlainText(out, ohms.view(), ohms.exponent);
        out.put('\t');
        out.put(deviation);
    };
    column(found.nearest(), found.nearestDeviation());
    column(found.below, found.belowDeviation);
    column(found.above, found.aboveDeviation);
    out.put('\t');
    putBands(out, found.bands);
    out.put('\n');
}

// --decode:
//   Value<TAB>OHMS<TAB>SHORT
//   Tolerance<TAB>TEXT    ("±5%"; when the marking states or implies one)
//   Tempco<TAB>TEXT       ("100 ppm/K"; for a sixth band)
void putMarkingLines(const answers::MarkingAnswer& answer, Output& out,
                     Numbers numbers = Numbers::Plain);

// --combine, a line for each network:
//   K<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION[<TAB>MIN<TAB>MAX]
// and after it, where a stock's counts kept a nearer network of K parts out:
//   Limited<TAB>NETWORK<TAB>OHMS<TAB>SHORT<TAB>DEVIATION<TAB>needs 3 of 1k, 1 held[<TAB>…]
void putCombineLines(const answers::CombineAnswer& answer, Output& out,
                     Numbers numbers = Numbers::Plain);

// --divider, for the pair to use:
//   R1<TAB>OHMS<TAB>SHORT
//   R2<TAB>OHMS<TAB>SHORT
//   Vout<TAB>VOLTS<TAB>DEVIATION
//   Vout open<TAB>…                        (with a load)
//   Vout min<TAB>…, Vout max<TAB>…         (with a tolerance)
//   Current<TAB>AMPS
//   Power R1<TAB>WATTS<TAB>RATING
//   Power R2<TAB>WATTS<TAB>RATING
// or, ranked, one line a pair:
//   RANK<TAB>R1<TAB>R2<TAB>VOUT<TAB>DEVIATION[<TAB>MIN<TAB>MAX]
// and last, where R1 = R2 of a part the stock holds once would have come first:
//   Limited<TAB>R1<TAB>R2<TAB>VOUT<TAB>DEVIATION<TAB>needs 2 of 10k, 1 held
void putDividerLines(const answers::DividerAnswer& answer, Output& out,
                     Numbers numbers = Numbers::Plain);
void putPairLines(const DividerPair& pair, const answers::DividerAnswer& answer, Output& out,
                  Numbers numbers = Numbers::Plain);
void putRankLine(std::size_t rank, const DividerPair& pair, const answers::DividerAnswer& answer,
                 Output& out, Numbers numbers = Numbers::Plain);

// --led:
//   Resistor<TAB>OHMS<TAB>SHORT
//   Current<TAB>AMPS<TAB>DEVIATION
//   Power<TAB>WATTS<TAB>RATING
void putLedLines(const answers::LedChoice& led, Output& out, Numbers numbers = Numbers::Plain);

// --bom, a line for each resistor value of the list, in its order:
//   VALUE<TAB>NEEDED<TAB>in stock<TAB>N left           (or "unlimited": the drawer gives no count)
//   VALUE<TAB>NEEDED<TAB>network<TAB>NETWORK<TAB>OHMS<TAB>DEVIATION[<TAB>N in stock]
//   VALUE<TAB>NEEDED<TAB>missing[<TAB>NETWORK<TAB>OHMS<TAB>DEVIATION]
// then Summary<TAB>N values<TAB>N in stock<TAB>N from networks<TAB>N missing.
void putBomLines(const answers::BomAnswer& answer, Output& out);

// --eval: Value<TAB>OHMS<TAB>SHORT, then Min and Max with a tolerance.
void putValueLines(const answers::NetworkValue& value, Output& out,
                   Numbers numbers = Numbers::Plain);

} // namespace zel::cli
