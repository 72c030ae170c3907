// SPDX-License-Identifier: MIT
// The one grammar of written quantities, a table per quantity as each reader takes it, and the
// edges of the readings built on it that no other table holds.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/resistors/expression.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/written.h"

namespace {

using namespace zel;
using written::Reading;

// Runs written quantities such as "4k7" or "20 mA" through the reader and compares a one-line
// rendering of the outcome with the expected text. ZEL_QUANTITY_TABLE stores a list of cases
// beside the quantity and style they are read with, casesOf() turns that table into one Row per
// case, and the single parameterized test reads each Row and compares. Rows share no changing
// state, so their order does not matter. The two plain tests at the end go through the public
// parsing functions instead, for limits and messages the tables cannot express.
struct Case {
    // Becomes the last part of the GoogleTest name through nameOf(), so it must be unique within
    // its table and hold only ASCII letters, digits or underscores.
    std::string_view name; // the test's name
    std::string_view text;
    // "malformed", "refused PREFIX", or the value with its sign, then the prefix and the unit
    // written, as the quantity's row spells them: "4700 k Ω".
    std::string_view reading;
};

// Owns nothing: the pointers and the span must refer to objects that live until the tests have
// run. The macro meets this with arrays at namespace scope.
struct Table {
    const written::Quantity* quantity;
    const written::Style* style;
    std::span<const Case> cases;
};

// A value far out of range by its digits and exponent, not a million zeros.
std::string valueText(const Decimal& value) {
    // Both bounds are exclusive, so exponents from -39 to 39 are written out in full. Zero takes
    // this branch whatever its exponent.
    if (value.isZero() || (value.exponent() > -40 && value.exponent() < 40))
        return value.text();
    // The exponent here belongs to the digits taken as a whole number: "5e-99999999999999999999"
    // is held to its cap and comes out as "5e-1000000000000000".
    return value.digits() + "e" + std::to_string(value.exponent());
}

// Folds form, sign, value, prefix and unit into one string, so one comparison checks them all. The
// magnitude is already scaled by the prefix, and the prefix is still printed after it: "-4k7"
// gives "-4700 k".
std::string described(const Reading& r) {
    switch (r.form) {
    case Reading::Form::Malformed:
        return "malformed";
    // The prefix is dereferenced without a check, so a reading of this form must carry the prefix
    // it refuses. Sign and value are left out: "4m7" gives only "refused m".
    case Reading::Form::RefusedPrefix:
        return "refused " + std::string(r.prefix->text);
    case Reading::Form::Read:
        break;
    }
    // The sign comes from its own flag because magnitude() is printed without one.
    std::string text = r.negative ? "-" : "";
    text += valueText(r.magnitude());
    // Prefix and unit are printed as the matched table entry spells them, not as typed: "470 OHMS"
    // gives "470 ohms". An absent one adds no space.
    if (r.prefix)
        text.append(" ").append(r.prefix->text);
    if (r.unit)
        text.append(" ").append(r.unit->text);
    return text;
}

struct Row {
    Table table;
    Case c;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
// Without it a failing row would be shown as raw bytes instead of its quantity and text.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.table.quantity->name << " \"" << row.c.text << "\"";
}

// Needs no members, since a test takes everything from its Row. Each use of the macro instantiates
// this same suite under another name.
class WrittenQuantity : public testing::TestWithParam<Row> {};

TEST_P(WrittenQuantity, ReadsAsItsRowSays) {
    // The binding follows the order of Row's members, table first and then case; swapping them
    // there would swap the names here.
    const auto& [table, c] = GetParam();
    EXPECT_EQ(described(written::read(c.text, *table.quantity, *table.style)), c.reading);
}

// Copies the table into each row, which is cheap because a Table holds only two pointers and a
// span. Rows keep the table's order.
std::vector<Row> casesOf(const Table& table) {
    std::vector<Row> rows;
    for (const Case& c : table.cases)
        rows.push_back({table, c});
    return rows;
}

std::string nameOf(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.c.name);
}

// NAME serves as both the array's name and the instantiation's prefix, so it must be unique in
// this file. The cases come in through the variadic part because the preprocessor splits a braced
// list at its commas; __VA_ARGS__ puts them back together.
#define ZEL_QUANTITY_TABLE(NAME, QUANTITY, STYLE, ...)                                             \
    constexpr Case k##NAME##Cases[] = __VA_ARGS__;                                                 \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        NAME, WrittenQuantity,                                                                     \
        testing::ValuesIn(casesOf({&written::QUANTITY, &written::STYLE, k##NAME##Cases})), nameOf)

// The number itself, the same in every row.
ZEL_QUANTITY_TABLE(Numbers, kToolVoltage, kToolStyle,
                   {
                       {"Whole", "4700", "4700"},
                       {"Fraction", "0.47", "0.47"},
                       {"NoWholeDigits", ".47", "0.47"},
                       {"NoFractionDigits", "4.", "malformed"},
                       {"PointAlone", ".", "malformed"},
                       {"Exponent", "4.7e3", "4700"},
                       {"CapitalExponentWithPlus", "1E+3", "1000"},
                       {"NegativeExponent", "47e-1", "4.7"},
                       {"ExponentWithoutDigits", "1e", "malformed"},
                       {"ExponentSignWithoutDigits", "1e+", "malformed"},
                       {"ExponentWithoutNumber", "e3", "malformed"},
                       {"ExponentHeldToItsCap", "1e99999999999999999999", "1e1000000000000000"},
                       {"NegativeExponentHeldToItsCap", "5e-99999999999999999999",
                        "5e-1000000000000000"},
                       {"LeadingZeros", "0004.700", "4.7"},
                       {"Zero", "0", "0"},
                       {"Minus", "-3.3", "-3.3"},
                       {"TwoMinuses", "--3", "malformed"},
                       {"Empty", "", "malformed"},
                       {"LeadingSpace", " 3", "malformed"},
                       {"InnerSpace", "3 3", "malformed"},
                       {"Letters", "nan", "malformed"},
                   });

// A letter may stand for the point only when the number has no point, exponent or space before it:
// "4k7" is 4.7 × 1000 = 4700, while "4.7k7" is malformed. L is the milli letter, so "4L7" is
// 0.0047. A lower-case m is refused by name rather than called malformed.
ZEL_QUANTITY_TABLE(ToolResistance, kToolResistance, kToolStyle,
                   {
                       {"Plain", "4700", "4700"},
                       {"DecimalComma", "4,7k", "4700 k"},
                       {"Letter", "4.7k", "4700 k"},
                       {"LetterForThePoint", "4k7", "4700 k"},
                       {"LetterForThePointFirst", "R47", "0.47 R"},
                       {"KiloFirst", "K47", "470 K"},
                       {"MilliLetter", "4L7", "0.0047 L"},
                       {"Mega", "2M2", "2200000 M"},
                       {"Tera", "2T2", "2200000000000 T"},
                       {"LowerCaseR", "47r", "47 r"},
                       {"ExponentThenLetter", "1e3k", "1000000 k"},
                       {"SpaceBeforeTheLetter", "4.7 k", "4700 k"},
                       {"SpaceBeforeTheUnit", "4.7 \u2126", "4.7 \u2126"},
                       {"SpaceBeforeEach", "4.7 k \u03A9", "4700 k \u03A9"},
                       {"OhmWordInAnyCase", "470 OHMS", "470 ohms"},
                       {"OhmWord", "4k7ohm", "4700 k ohm"},
                       {"NoDigitsAfterASpacedLetter", "4 k7", "malformed"},
                       {"NoDigitsAfterPointAndLetter", "4.7k7", "malformed"},
                       {"NoDigitsAfterExponentAndLetter", "1e3k7", "malformed"},
                       {"LetterAlone", "k", "malformed"},
                       {"LetterAndUnitAlone", "k\u2126", "malformed"},
                       {"UnitAlone", "\u2126", "malformed"},
                       {"TwoLetters", "4kk", "malformed"},
                       {"TwoSpaces", "4.7  k", "malformed"},
                       {"TrailingSpace", "4.7k ", "malformed"},
                       {"SpaceWithoutUnit", "4.7 ", "malformed"},
                       {"SiMicro", "4.7u", "malformed"},
                       {"LowerCaseM", "4m7", "refused m"},
                       {"LowerCaseMBeforeTheUnit", "4.7 m\u2126", "refused m"},
                       {"LowerCaseMFirst", "m47", "refused m"},
                       {"Minus", "-4k7", "-4700 k"},
                       {"PlusIsNoSign", "+4k7", "malformed"},
                   });

// Here m counts as milli only when a unit follows: "4.7mohm" is 0.0047, but "4.7m" and "4m7" are
// malformed, not refused. A leading plus is taken and a decimal comma is not, the reverse of the
// tool's resistance table.
ZEL_QUANTITY_TABLE(SingleModeResistance, kResistance, kSingleModeStyle,
                   {
                       {"LetterForThePoint", "4k7", "4700 k"},
                       {"MilliBeforeTheUnit", "4.7 m\u2126", "0.0047 m \u2126"},
                       {"MilliBeforeTheOhmWord", "4.7mohm", "0.0047 m ohm"},
                       {"MilliAndSpaceBeforeTheUnit", "4.7 m \u2126", "0.0047 m \u2126"},
                       {"MilliWithoutUnit", "4.7m", "malformed"},
                       {"MilliForThePoint", "4m7", "malformed"},
                       {"MilliAndUnitAlone", "m\u2126", "malformed"},
                       {"MilliLetter", "4L7", "0.0047 L"},
                       {"DecimalComma", "4,7k", "malformed"},
                       {"Plus", "+4k7", "4700 k"},
                       {"Minus", "-4k7", "-4700 k"},
                       {"Bare", "470", "470"},
                   });

// No prefix is taken, and the unit is case-sensitive. One space may precede the unit, but a space
// with no unit after it makes the text malformed.
ZEL_QUANTITY_TABLE(ToolVoltage, kToolVoltage, kToolStyle,
                   {
                       {"Bare", "3.3", "3.3"},
                       {"Unit", "3.3V", "3.3 V"},
                       {"SpaceBeforeTheUnit", "5 V", "5 V"},
                       {"DecimalComma", "3,3 V", "3.3 V"},
                       {"LowerCaseUnit", "5 v", "malformed"},
                       {"TwoSpaces", "5  V", "malformed"},
                       {"TrailingSpace", "5V ", "malformed"},
                       {"SpaceWithoutUnit", "5 ", "malformed"},
                       {"Prefix", "5kV", "malformed"},
                       {"UnitAlone", "V", "malformed"},
                       {"PlusIsNoSign", "+5", "malformed"},
                   });

// "mA" comes back as a single entry, so "20 m A" and a bare "20m" are malformed. The micro sign
// U+00B5 and the letter u are taken, but not the Greek mu U+03BC: "350 uA" is 350 × 0.000001 =
// 0.00035.
ZEL_QUANTITY_TABLE(ToolCurrent, kToolCurrent, kToolStyle,
                   {
                       {"Bare", "0.02", "0.02"},
                       {"Amperes", "0,02 A", "0.02 A"},
                       {"Milliamperes", "20mA", "0.02 mA"},
                       {"SpaceBeforeTheUnit", "20 mA", "0.02 mA"},
                       {"MicroSign", "350\u00B5A", "0.00035 \u00B5A"},
                       {"MicroAsU", "350 uA", "0.00035 uA"},
                       {"ExponentAndUnit", "2e1mA", "0.02 mA"},
                       {"SpaceWithoutUnit", "20 ", "malformed"},
                       {"SpaceInsideTheUnit", "20 m A", "malformed"},
                       {"PrefixWithoutUnit", "20m", "malformed"},
                       {"GreekMu", "350\u03BCA", "malformed"},
                       {"Nano", "20nA", "malformed"},
                       {"LowerCaseUnit", "20 ma", "malformed"},
                       {"AnotherUnit", "20 mV", "malformed"},
                   });

// The sign does not scale the value: "5%" reads as 5, not 0.05.
ZEL_QUANTITY_TABLE(ToolPercent, kToolPercent, kToolStyle,
                   {
                       {"Bare", "5", "5"},
                       {"Sign", "5%", "5 %"},
                       {"SpaceBeforeTheSign", "0,5 %", "0.5 %"},
                       {"Exponent", "5e1%", "50 %"},
                       // the reading takes it; the tolerance refuses it
                       {"NineteenDecimals", "0.0000000000000000001", "0.0000000000000000001"},
                       {"TwoSigns", "5%%", "malformed"},
                       {"Word", "5 pct", "malformed"},
                   });

// A window's or a pin's current: any SI prefix, the unit optional.
ZEL_QUANTITY_TABLE(ToolSmallCurrent, kToolSmallCurrent, kToolStyle,
                   {
                       {"Micro", "10u", "0.00001 u"},
                       {"MicroSignAndUnit", "50 \u00B5A", "0.00005 \u00B5 A"},
                       {"Milli", "1m", "0.001 m"},
                       {"MilliAmperes", "1 mA", "0.001 m A"},
                       {"Exponent", "2e-5", "0.00002"},
                       {"Zero", "0", "0"},
                       {"Nano", "20nA", "0.00000002 n A"},
                       {"LowerCaseUnit", "20 ma", "malformed"},
                       {"AnotherUnit", "1mV", "malformed"},
                   });

// The three ppm spellings all leave the number as written, so "50ppm" is 50.
ZEL_QUANTITY_TABLE(ToolTempco, kToolTempco, kToolStyle,
                   {
                       {"Bare", "100", "100"},
                       {"Ppm", "50ppm", "50 ppm"},
                       {"PerKelvin", "25 ppm/K", "25 ppm/K"},
                       {"PerDegree", "10 ppm/\u00B0C", "10 ppm/\u00B0C"},
                       {"Kelvin", "5 K", "malformed"},
                   });

// Values stay in degrees Celsius; a Kelvin unit is malformed rather than converted.
ZEL_QUANTITY_TABLE(ToolTemperature, kToolTemperature, kToolStyle,
                   {
                       {"Negative", "-40", "-40"},
                       {"Degrees", "85 \u00B0C", "85 \u00B0C"},
                       {"LetterC", "0C", "0 C"},
                       {"DecimalComma", "-273,15", "-273.15"},
                       {"Kelvin", "25 K", "malformed"},
                       {"PlusSign", "+5", "malformed"},
                   });

// The optional marks leave the ratio unchanged, and decibels are not converted.
ZEL_QUANTITY_TABLE(ToolGain, kToolGain, kToolStyle,
                   {
                       {"Bare", "47", "47"},
                       {"Times", "2.5x", "2.5 x"},
                       {"TimesSign", "10 \u00D7", "10 \u00D7"},
                       {"VoltsPerVolt", "10 V/V", "10 V/V"},
                       {"Decibels", "20 dB", "malformed"},
                   });

// Prefix and unit are separate entries here, so either may be left out and each may have a space
// before it: "2 M V" is 2000000. Both k and K mean 1000. Unlike resistance, no letter can stand
// for the point.
ZEL_QUANTITY_TABLE(SingleModeVoltage, kVoltage, kSingleModeStyle,
                   {
                       {"Milli", "3.3 mV", "0.0033 m V"},
                       {"Kilo", "1kV", "1000 k V"},
                       {"KiloAsTheListsWriteIt", "1KV", "1000 K V"},
                       {"Nano", "7 nV", "0.000000007 n V"},
                       {"PrefixAlone", "2M", "2000000 M"},
                       {"PrefixAndUnitSpaced", "2 M V", "2000000 M V"},
                       {"NoLetterForThePoint", "4k7", "malformed"},
                       {"LowerCaseUnit", "12v", "malformed"},
                       {"TwoSpaces", "4.7  V", "malformed"},
                       {"DecimalComma", "1,5V", "malformed"},
                       {"NoWholeDigits", ".5 V", "0.5 V"},
                   });

// Both micro characters are taken here, unlike the tool's current table, and each comes back as
// its own entry. A lone m needs no unit: "20m" is 0.02.
ZEL_QUANTITY_TABLE(SingleModeCurrent, kCurrent, kSingleModeStyle,
                   {
                       {"Milli", "20mA", "0.02 m A"},
                       {"MilliAlone", "20m", "0.02 m"},
                       {"MilliSpacedFromTheUnit", "20 m A", "0.02 m A"},
                       {"MicroSign", "250 \u00B5A", "0.00025 \u00B5 A"},
                       {"GreekMu", "250 \u03BCA", "0.00025 \u03BC A"},
                       {"MicroAsU", "250uA", "0.00025 u A"},
                       {"Pico", "5 pA", "0.000000000005 p A"},
                       {"Kilo", "2 kA", "2000 k A"},
                   });

// In "1 kV" the k would be a valid prefix, but V is no unit of power, so the whole text is
// malformed instead of being read as 1 k.
ZEL_QUANTITY_TABLE(SingleModePower, kPower, kSingleModeStyle,
                   {
                       {"Bare", "0.5W", "0.5 W"},
                       {"Milli", "250mW", "0.25 m W"},
                       {"Giga", "1 GW", "1000000000 G W"},
                       {"Tera", "1TW", "1000000000000 T W"},
                       {"AnotherUnit", "1 kV", "malformed"},
                   });

// The readings' own limits, beyond the grammar.
TEST(Readings, ATolerancesDecimalsAndSizeAreBounded) {
    // Eighteen decimals is the last count accepted; the next check adds one more zero and is
    // refused.
    EXPECT_TRUE(parseTolerance("0.000000000000000001").ok());
    EXPECT_EQ(parseTolerance("0.0000000000000000001").refusal,
              "\"0.0000000000000000001\" is not a percentage: write at most 18 decimals and less "
              "than 10^10");
    // The size bound is exclusive: 9999999999 is 10^10 - 1 and passes, while 10^10 itself does
    // not.
    EXPECT_TRUE(parsePercent("9999999999").ok());
    EXPECT_FALSE(parsePercent("10000000000").ok());
}

// A refusal inside a network names the part's position in characters, not bytes, and a '+'
// after an exponent letter belongs to the number.
TEST(Readings, ANetworksPartsAreReadWhereTheyStand) {
    // Positions count from 1. The ohm sign is one character but three bytes in UTF-8, so x stands
    // at 9, where a byte count would give 11.
    EXPECT_EQ(evaluateNetwork("4.7k\u2126 + x").refusal,
              "\"4.7k\u2126 + x\" is not a network: at position 9, \"x\" is not a resistance: "
              "write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by "
              "\u2126 or ohm");
    // Were the plus taken as a series operator, "1E" would be left as a malformed part.
    const ExpressionValue v = evaluateNetwork("1E+3 | 1k");
    // Stops the test on a refusal, so that ohms is compared only for a network that was read, and
    // prints the reason.
    ASSERT_TRUE(v.ok()) << v.refusal;
    // 1000 in parallel with 1000 is 1000000 / 2000 = 500, written as 5 × 10^2. Fractions compare
    // exactly, so no rounding margin is needed.
    EXPECT_EQ(v.ohms, Fraction::of(Decimal("5", 2)));
}

} // namespace
