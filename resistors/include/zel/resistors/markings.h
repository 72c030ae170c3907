// SPDX-License-Identifier: MIT
// How a resistor's value is marked on the part, both ways: the IEC 60062 colour code of a
// standard value, and the value, tolerance and temperature coefficient that colour bands or a
// code printed on a surface-mount part stand for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/resistors/decimal.h"

namespace zel {

// The bands of a colour code, in order: at most six names, held without allocating.
class ColourCode {
public:
    void push_back(std::string_view band) { bands_[size_++] = band; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    std::string_view operator[](std::size_t i) const { return bands_[i]; }
    const std::string_view* begin() const { return bands_.data(); }
    const std::string_view* end() const { return bands_.data() + size_; }
    // The names separated by spaces: "yellow violet red gold".
    void appendText(std::string& out) const;

private:
    std::array<std::string_view, 6> bands_{};
    std::size_t size_ = 0;
};

// The colour code of a standard value: `figures` digit bands (2 or 3), the multiplier band, and
// the tolerance band where the tolerance has a colour (10 % silver, 5 % gold, 2 % red, 1 % brown,
// 0.5 % green). Empty when the code cannot express the value: a multiplier outside 10^-3 … 10^9
// or more significant digits than `figures`, or `figures` outside 1 to 3.
ColourCode colourBands(const Decimal& standard, int figures, int tolerancePermille);
// The same for `digits` (no leading or trailing zeros) times 10^`exponent`.
ColourCode colourBands(std::string_view digits, std::int64_t exponent, int figures,
                       int tolerancePermille);

// What a marking says.
struct MarkingReading {
    Decimal ohms;
    std::optional<Decimal> tolerancePercent; // ± this many percent, when stated or implied
    std::optional<int> tempcoPpmPerKelvin;   // from a sixth band
    std::string refusal;                     // why the text is no marking; empty when read
    bool ok() const { return refusal.empty(); }
};

// Reads a marking, UTF-8:
//   colour bands: 3 to 6 colour names separated by spaces or hyphens, in any case, "gray" for
//     grey: two digits and the multiplier (±20 %), then the tolerance; from five bands three
//     digits; a sixth band is the temperature coefficient;
//   a printed code: 3 digits (two figures and the power of ten, "472"), 4 digits (three and the
//     power, "4701"), 3 or 4 characters of digits and an R for the point ("4R7", "R47", "47R"),
//     "0" to "0000" for a zero-ohm jumper, or two digits 01 to 96 numbering the values of
//     `e96` in order, read as 100 to 976, and a multiplier letter (Z 10^-3, Y 10^-2, X or S
//     10^-1, A 1, B or H 10, C 10^2, D 10^3, E 10^4, F 10^5; ±1 %). Letters in either case.
// Digit codes state no tolerance. Spaces around the marking do not count. Refused with a
// sentence that quotes the text: anything else;
// for bands, the first colour that cannot stand where it stands, with the colours that can,
// and the reading from the other end when that one is valid.
// `e96` must hold the 96 values of the E96 decade, as plain decimals in [1, 10) of up to three
// figures; std::invalid_argument otherwise.
MarkingReading readMarking(std::string_view text, std::span<const std::string_view> e96);

// The colours that may stand at `place` (from 0) of a code of `bandCount` bands (3 to 6), in
// the order the refusals list them; empty for any other count or place.
std::vector<std::string_view> bandColours(int bandCount, int place);

// The codes a surface-mount part of `ohms` would carry, each of which readMarking reads back
// as `ohms`: 3 characters (two figures and the power of ten, "472", or an R for the point,
// "4R7"), 4 characters ("4701", "47R5"), and the EIA-96 code ("01C") when the value is an E96
// value times 10^-3 … 10^5. Empty texts for the codes that cannot express it. `e96` as
// readMarking takes it.
struct SmdCodes {
    std::string threeDigit, fourDigit, eia96;
};
SmdCodes smdCodes(const Decimal& ohms, std::span<const std::string_view> e96);

// "±5%", "±0.25%".
std::string toleranceText(const Decimal& percent);
// "100 ppm/K".
std::string tempcoText(int ppmPerKelvin);

} // namespace zel
