// SPDX-License-Identifier: MIT
// Standard resistor values: the strict reading of a typed resistance, the nearest values of an
// E-series, and how they are written (ohms, short form, deviation, colour code).
//   text → parseResistance → Decimal → nearestStandard(series) → the texts of nearestAnswer.
// Everything is exact decimal arithmetic: the typed text and the series' values are decimals,
// so ties and exact standard values are decided exactly. Only the deviation's final division
// is done in binary floating point.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// A non-negative decimal number held exactly: its significant digits times a power of ten.
class Decimal {
public:
    Decimal() = default; // zero

    // `digits` (ASCII digits; leading and trailing zeros allowed) times 10^`exponent`.
    Decimal(std::string_view digits, std::int64_t exponent);

    bool isZero() const { return digits_.empty(); }
    // The significant digits, without leading or trailing zeros; empty for zero.
    const std::string& digits() const { return digits_; }
    // The power of ten of the last significant digit: 4750 is "475" and 1.
    std::int64_t exponent() const { return exponent_; }
    // The power of ten of the leading digit: 3 for 4750, -1 for 0.47. Not for zero.
    std::int64_t magnitude() const;

    Decimal timesPowerOfTen(std::int64_t n) const;

    // Plain decimal, without exponent or trailing zeros: "4750", "0.47", "0".
    std::string text() const;

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

private:
    std::string digits_;
    std::int64_t exponent_ = 0;
};

// |a − b|, exactly.
Decimal distance(const Decimal& a, const Decimal& b);

// What reading a typed resistance gives: its exact value in ohms, or why it is none.
struct ResistanceReading {
    Decimal ohms;        // zero when refused
    std::string refusal; // a sentence for the user that names the text; empty when read
    bool ok() const { return refusal.empty(); }
};

// The strict reading of a resistance as engineers write it, UTF-8:
//   a decimal number with an optional exponent ("4700", ".47", "4.7e3"), optionally followed by
//   a multiplier letter ("4.7k"), or an RKM code with the letter in place of the point ("4k7",
//   "R47", "K47"); letters L (10^-3), R or r (1), K or k (10^3), M (10^6), G (10^9), T (10^12);
//   then optionally "Ω" (U+2126 or U+03A9) or "ohm"/"ohms" in any case. One space may stand
//   before the letter and one before the unit, none elsewhere.
// Refused: anything else, a lower-case "m" (milli or mega?), zero and negative values, and values
// outside the positive range of a double (its smallest subnormal to its largest finite value).
ResistanceReading parseResistance(std::string_view text);

// One decade of a series, as the series writes it.
struct SeriesDecade {
    std::span<const std::string_view> values; // "1.0" … "9.1": plain decimals in [1, 10)
    int figures;                              // significant figures of the values and the code
    int tolerancePermille;                    // picks the tolerance band; 0 when none is stated
};

// The standard values around a resistance: a series value times any power of ten.
struct StandardValues {
    Decimal nearest; // whichever of below and above is closer; a tie goes to above
    Decimal below;   // the largest standard value <= the resistance
    Decimal above;   // the smallest standard value >= the resistance
};

// `ohms` must be greater than zero, and each series value a plain decimal in [1, 10) with at most
// `figures` significant figures; std::invalid_argument otherwise.
StandardValues nearestStandard(const Decimal& ohms, const SeriesDecade& series);

// The short form: divided by 10^9, 10^6 or 10^3 (the largest that leaves at least 1), with the
// suffix "G", "M" or "k"; plain below 1000: "4.75k", "2.2M", "470", "0.47".
std::string shortText(const Decimal& ohms);

// (standard − value) / value × 100, for a value greater than zero.
double deviationPercent(const Decimal& standard, const Decimal& value);
// That deviation with sign and two decimals, as "%+.2f%%" writes it in the C locale: "+1.06%",
// "-0.00%" for a tiny negative one.
std::string deviationText(const Decimal& standard, const Decimal& value);

// The IEC 60062 colour code of a standard value: `figures` digit bands, the multiplier band, and
// the tolerance band where the tolerance has a colour (10 % silver, 5 % gold, 2 % red, 1 % brown,
// 0.5 % green). Empty when the code cannot express the value: a multiplier outside 10^-3 … 10^9
// or more significant digits than `figures`.
std::vector<std::string_view> colourBands(const Decimal& standard, int figures,
                                          int tolerancePermille);

// The answer to "which standard value is nearest to this text?", ready to print:
//   Nearest<TAB>OHMS<TAB>SHORT<TAB>DEVIATION
//   Below<TAB>…
//   Above<TAB>…
//   Bands<TAB>COLOURS     (left out when the code cannot express the nearest value)
// each line ending in '\n'. When the text is refused, `lines` is empty and `refusal` says why.
struct NearestAnswer {
    std::string lines;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
NearestAnswer nearestAnswer(std::string_view valueText, const SeriesDecade& series);

} // namespace zel
