// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

#include "display_compare.h"
#include "golden.h"
#include "zel/engine/calculation.h"
#include "zel/engine/reading.h"

namespace {

using namespace zel;
using Q = Quantity;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(UnitScales, LabelsMultipliersAndDefaultsInListOrder) {
    struct Row {
        Q quantity;
        std::vector<std::string_view> labels;
        std::vector<long double> multipliers;
        int defaultIndex;
    };
    // The sub-multiples are single precision: their exact values, not the decimals.
    constexpr long double milli = 0.001000000047497451305389404296875L;
    constexpr long double micro = 0.0000009999999974752427078783512115478515625L;
    constexpr long double nano = 0.00000000099999997171806853657471947371959686279296875L;
    // Rows follow the order of the unit lists, and a position in them is the index that selections
    // and findUnit use. The labels are Windows-1252, with \xB5 for the micro sign. Where an A
    // follows, the literal is split, because A is a hex digit and would become part of the escape.
    const Row rows[] = {
        {Q::Volts, {"KV", "V", "mV", "\xB5V"}, {1000, 1, milli, micro}, 1},
        {Q::Current,
         {"A", "mA",
          "\xB5"
          "A",
          "nA"},
         {1, milli, micro, nano},
         0},
        {Q::Resistance,
         {"x10E0", "x10E1", "x10E2", "x10E3(K)", "x10E4", "x10E5", "x10E6(M)"},
         {1, 10, 100, 1000, 10000, 100000, 1000000},
         3},
        {Q::Power, {"KW", "W", "mW", "\xB5W"}, {1000, 1, milli, micro}, 1},
    };
    for (const Row& row : rows) {
        const UnitScale& scale = scaleOf(row.quantity);
        SCOPED_TRACE(std::string(scale.name));
        ASSERT_EQ(scale.units.size(), row.labels.size());
        EXPECT_EQ(scale.defaultIndex, row.defaultIndex);
        for (std::size_t i = 0; i < row.labels.size(); ++i) {
            EXPECT_EQ(scale.units[i].label, row.labels[i]);
            // Widening to long double loses nothing, so this compares the stored multiplier
            // exactly. A milli of 0.001 in double precision would fail here.
            EXPECT_EQ(static_cast<long double>(scale.units[i].multiplier), row.multipliers[i]);
            // Looking up a unit's own UTF-8 label has to lead back to its index, which also shows
            // that no earlier unit of the quantity answers to the same label.
            EXPECT_EQ(findUnit(row.quantity, scale.units[i].utf8Label), static_cast<int>(i));
        }
    }
}

TEST(UnitScales, FindsUtf8LabelsWithStandInsForMicroAndKilo) {
    EXPECT_EQ(findUnit(Q::Volts, "µV"), 3);
    EXPECT_EQ(findUnit(Q::Volts, "uV"), 3);
    EXPECT_EQ(findUnit(Q::Current, "uA"), 2);
    EXPECT_EQ(findUnit(Q::Power, "uW"), 3);
    EXPECT_EQ(findUnit(Q::Volts, "\xB5V"), -1); // Windows-1252 bytes are not UTF-8
    EXPECT_EQ(findUnit(Q::Volts, "kV"), 0);
    EXPECT_EQ(findUnit(Q::Power, "kW"), 0);
    // A label is looked up only among the units of the quantity asked for: kW is found for Power
    // and refused for Volts.
    EXPECT_EQ(findUnit(Q::Volts, "kW"), -1);
    // The small k stands in for the large one in kV and kW, but not inside the resistance label.
    EXPECT_EQ(findUnit(Q::Resistance, "x10E3(k)"), -1);
    EXPECT_EQ(findUnit(Q::Volts, "k"), -1);
    // Near misses of every length: a label matches whole, or not at all.
    EXPECT_EQ(findUnit(Q::Volts, std::string_view("V\0", 2)), -1);
    EXPECT_EQ(findUnit(Q::Volts, "VV"), -1);
    EXPECT_EQ(findUnit(Q::Current, "µ"), -1);
    EXPECT_EQ(findUnit(Q::Resistance, "x10E3(K"), -1);
    EXPECT_EQ(findUnit(Q::Resistance, "x10E3(K)x"), -1);
    EXPECT_EQ(findUnit(Q::Resistance, "x10E7"), -1);
    EXPECT_EQ(findUnit(Q::Resistance, "X10E0"), -1);
    EXPECT_EQ(findUnit(Q::Volts, "u"), -1);
    EXPECT_EQ(findUnit(Q::Volts, "mA"), -1);
    EXPECT_EQ(findUnit(Q::Resistance, ""), -1);
}

// The text is a std::string rather than a C string, so that a case can hold a zero byte in its
// middle.
struct ReadCase {
    std::string text;
    double value;
    bool known;
};

TEST(Reading, ConvertsTheLeadingDecimalNumberOfTheFirst18Characters) {
    // The limits in numbers: 2e-324 is less than half the smallest double (about 4.9e-324), so it
    // rounds to zero and is not known, while 4.9e-324 rounds to that double and is. At the other
    // end, 1.8e308 lies beyond the largest double and becomes an infinity, which counts as known.
    const ReadCase cases[] = {
        // not known
        {"", 0, false},
        {"abc", 0, false},
        {"0", 0, false},
        {"0.000", 0, false},
        {"-0", -0.0, false},
        {"1e-400", 0, false},
        {"-1e-400", -0.0, false},
        {"2e-324", 0, false},
        {".", 0, false},
        {"-", 0, false},
        {"+.e5", 0, false},
        {"0.0000000000000000001", 0, false}, // only "0.0000000000000000" is read
        // only decimal text is a number
        {"inf", 0, false},
        {"-Infinity", 0, false},
        {"nan", 0, false},
        {"0x10", 0, false},
        {"\xA0"
         "5",
         0, false}, // a no-break space is not white space
        // known
        {" 12", 12, true},
        {"\t\n\v\f\r 12", 12, true},
        {"+12", 12, true},
        {"12abc", 12, true},
        {"12 V", 12, true},
        {"1.2e1", 12, true},
        {".5", 0.5, true},
        {"5.", 5, true},
        {"-.5e-1", -0.05, true},
        {"1,5", 1, true},
        {"-5", -5, true},
        {"00012", 12, true},
        {"1e", 1, true},
        {"1e+", 1, true},
        {"1E+2", 100, true},
        {"1e-2x", 0.01, true},
        {"12345678901234567890", 123456789012345678.0, true},
        {"12345678901234567e5", 12345678901234567.0, true}, // the exponent's digit is cut off
        {"4.9e-324", std::numeric_limits<double>::denorm_min(), true},
        {"1e999", kInf, true},
        {"-1e999", -kInf, true},
        {std::string("12\0"
                     "34",
                     5),
         12, true},
        {"1.8e308", kInf, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const double value = readField(c.text);
        EXPECT_EQ(value, c.value);
        // Zero and negative zero compare equal, so the sign needs a check of its own; "-0" and
        // "-1e-400" must keep theirs.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        EXPECT_EQ(isKnown(value), c.known);
    }
}

// Generated decimals as people and programs write them (up to 21 figures, a point anywhere, an
// exponent or not, a sign, something after) read as the C library reads them in the C locale,
// to the last bit: short ones take a quicker way than long ones, and both must agree with it.
TEST(Reading, AgreesWithTheCLibraryOnGeneratedDecimals) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(cLocale, locale_t{});
    // The fixed seed makes every run try the same texts, so a failure can be repeated.
    test::SplitMix64 random(20260104);
    for (int i = 0; i < 400000; ++i) {
        std::string text;
        // One draw decides the shape of the text through its different bits; the digits take a
        // further draw each.
        const std::uint64_t r = random.next();
        // One text in five gets a sign, half of them a minus and half a space with a plus, so
        // leading white space is tried too.
        if (r % 5 == 0)
            text += r % 10 == 0 ? "-" : " +";
        const int figures = 1 + static_cast<int>((r >> 4) % 21);
        const int point = static_cast<int>((r >> 9) % (figures + 2)); // figures + 1: none
        for (int f = 0; f < figures; ++f) {
            if (f == point)
                text += '.';
            text += static_cast<char>('0' + random.next() % 10);
        }
        // A third of the texts get an exponent from 0 to 39, either as "e" or as "E-".
        if ((r >> 14) % 3 == 0)
            text += ((r >> 16) % 2 ? "e" : "E-") + std::to_string((r >> 17) % 40);
        // A quarter end in something that is not part of the number. After plain digits, "e+"
        // looks like the start of an exponent but has no figures, so the number must end before
        // it.
        if ((r >> 23) % 4 == 0)
            text += (r >> 25) % 2 ? "x" : "e+";
        const double expected = strtod_l(text.c_str(), nullptr, cLocale);
        // Comparing bit patterns allows no rounding difference and tells -0.0 from 0.0. The texts
        // can be longer than 18 characters, so this calls convertEntry, which takes the whole
        // text, and not readField.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(convertEntry(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << '"' << text << '"';
    }
    freelocale(cLocale);
}

// What a note about a field's unread rest relies on: where the reading stopped.
TEST(Reading, TellsHowMuchOfTheTextTheNumberTakes) {
    // The length counts from the start of the text, leading white space and sign included: " 12 V"
    // gives 3. Where there is no number it is 0, even if a space and a sign came first. An
    // exponent without figures is left out, so "1e+" gives 1.
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"", 0},     {"abc", 0},    {" -", 0},    {".e5", 0},      {"470", 3},
        {"470R", 3}, {"4k7", 1},    {" 12 V", 3}, {"+1.5e3x", 6},  {"1e", 1},
        {"1e+", 1},  {"-.5E-1", 6}, {"1,5", 1},   {"\t\n12\r", 4}, {"12e3.4", 4},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(numberLength(text), length) << '"' << text << '"';
}

TEST(Reading, KnownMeansNeitherZeroNorNaN) {
    EXPECT_FALSE(isKnown(0.0));
    EXPECT_FALSE(isKnown(-0.0));
    EXPECT_FALSE(isKnown(kNaN));
    EXPECT_FALSE(isKnown(-kNaN));
    EXPECT_TRUE(isKnown(-5));
    EXPECT_TRUE(isKnown(kInf));
    EXPECT_TRUE(isKnown(-kInf));
    EXPECT_TRUE(isKnown(std::numeric_limits<double>::denorm_min()));
    // This text has 22 characters. Cut to 18 it would lose its exponent and read as
    // 1.7976931348623157.
    EXPECT_EQ(convertEntry("1.7976931348623157e308"), DBL_MAX); // longer than a field reads
}

// Values held in the cells before the displays rescale them: exact doubles.
TEST(Solving, WorkedCasesGiveExactDoubles) {
    struct Worked {
        std::array<std::string_view, 4> texts;
        Selections units;
        int number;
        Result first, second;
    };
    // Results are in base units, before any rescaling. 12 V across 2 times 1000 ohms gives 0.006 A
    // and 0.072 W. With 3 mA and 12 mW the inexact milli cancels in the voltage, exactly 4, but
    // stays in the resistance, hence 1333.33327 and not 1333.33333.
    const Worked cases[] = {
        {{"12", "", "2", ""}, {1, 0, 3, 1}, 2, {Q::Current, 0.006}, {Q::Power, 0.072}},
        {{"-12", "", "2", ""}, {1, 0, 3, 1}, 2, {Q::Current, -0.006}, {Q::Power, 0.072}},
        {{"1", "1", "", ""},
         {1, 1, 3, 1},
         1,
         {Q::Resistance, 999.999952502551},
         {Q::Power, 0.0010000000474974513}},
        {{"", "3", "", "12"},
         {1, 1, 3, 2},
         5,
         {Q::Volts, 4.0},
         {Q::Resistance, 1333.3332700034014}},
        {{"9", "", "", "0.5"},
         {1, 0, 3, 1},
         3,
         {Q::Current, 0.05555555555555555},
         {Q::Resistance, 162}},
        {{"", "2", "3", ""}, {1, 0, 1, 1}, 4, {Q::Volts, 60}, {Q::Power, 120}},
        {{"", "", "20", "5"}, {1, 0, 0, 1}, 6, {Q::Volts, 10}, {Q::Current, 0.5}},
    };
    for (const Worked& w : cases) {
        SCOPED_TRACE("case " + std::to_string(w.number));
        Cells cells{};
        for (int i = 0; i < 4; ++i)
            cells[i] = readField(w.texts[i]);
        // The case must be found before solving, because solve takes it by reference.
        const Case* c = findCase(cells);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->number, w.number);
        const auto results = solve(*c, cells, w.units);
        EXPECT_EQ(results[0].quantity, w.first.quantity);
        // The comparison is exact, so a formula rearranged into a mathematically equal one can
        // fail here by its last bit.
        EXPECT_EQ(results[0].value, w.first.value);
        EXPECT_EQ(results[1].quantity, w.second.quantity);
        EXPECT_EQ(results[1].value, w.second.value);
    }
}

TEST(Solving, OnlyTheKnownCellsAndTheirUnitsCount) {
    // Out-of-range selections for the unknown quantities prove they are never read.
    const Cells cells{12, 0, 2, kNaN};
    // The NaN power counts as unknown just as the zero current does, which leaves volts and
    // resistance as the known pair. Only selections 1 and 3 are then used: 12 / (2 * 1000) =
    // 0.006.
    const auto results = solve(*findCase(cells), cells, {1, 99, 3, -7});
    EXPECT_EQ(results[0].value, 0.006);
    EXPECT_EQ(results[1].value, 0.072);
}

// Pairs are numbered with volts first: with current 1, with resistance 2, with power 3; then
// current with resistance 4, current with power 5, resistance with power 6. NaN and -0.0 leave a
// cell unknown, while a negative or infinite value fills it.
TEST(Solving, CaseIsTheFirstPairInTestOrder) {
    const struct {
        Cells cells;
        int number;
    } cases[] = {
        {{1, 1, 0, 0}, 1}, {{1, 0, 1, 0}, 2}, {{1, 0, 0, 1}, 3},       {{0, 1, 1, 0}, 4},
        {{0, 1, 0, 1}, 5}, {{0, 0, 1, 1}, 6}, {{kNaN, 1, -0.0, 1}, 5}, {{kInf, -1, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        ASSERT_NE(findCase(c.cells), nullptr);
        EXPECT_EQ(findCase(c.cells)->number, c.number);
        EXPECT_EQ(countKnown(c.cells), 2);
    }
    EXPECT_EQ(findCase({0, 0, 0, 0}), nullptr);
    EXPECT_EQ(countKnown({1, 1, 1, 0}), 3);
}

// x is in the base unit; index and shown are the unit chosen for it and the number displayed in
// that unit.
struct Edge {
    Q quantity;
    double x;
    int index;
    double shown;
};

TEST(Display, BandEdgesAndValuesThatAreNotFinite) {
    // These are the largest doubles under each limit. A limit itself belongs to the larger unit:
    // 1000 V shows as 1 KV, and its lower neighbour stays in V.
    const double below1000 = std::nextafter(1000.0, 0.0);
    const double below1 = std::nextafter(1.0, 0.0);
    const double belowMilli = std::nextafter(0.001, 0.0);
    const double belowMicro = std::nextafter(0.000001, 0.0);
    const double belowMega = std::nextafter(1e6, 0.0);
    // Units are chosen by the signed value, not by its size, so negative values fall to the lowest
    // unit: -5e9 V shows as -5e15 microvolts, and -1e9 ohms stays at index 0.
    const Edge edges[] = {
        {Q::Volts, 1000, 0, 1},
        {Q::Volts, below1000, 1, below1000},
        {Q::Volts, 1, 1, 1},
        {Q::Volts, below1, 2, below1 * 1000},
        {Q::Volts, 0.001, 2, 1},
        {Q::Volts, belowMilli, 3, 999.99999999999989},
        {Q::Volts, 0, 3, 0},
        {Q::Volts, -0.0, 3, -0.0},
        {Q::Volts, -5e9, 3, -5e15},
        {Q::Volts, kInf, 0, kInf},
        {Q::Volts, -kInf, 3, -kInf},
        {Q::Power, 1000, 0, 1},
        {Q::Power, 0.001, 2, 1},
        {Q::Power, belowMilli, 3, 999.99999999999989},
        {Q::Current, 1e9, 0, 1e9},
        {Q::Current, 1, 0, 1},
        {Q::Current, below1, 1, below1 * 1000},
        {Q::Current, 0.001, 1, 1},
        {Q::Current, belowMilli, 2, 999.99999999999989},
        {Q::Current, 0.000001, 2, 1},
        {Q::Current, belowMicro, 3, 999.99999999999989},
        {Q::Current, -1, 3, -1e9},
        {Q::Current, kInf, 0, kInf},
        {Q::Current, -kInf, 3, -kInf},
        {Q::Resistance, below1000, 0, below1000},
        {Q::Resistance, 1000, 3, 1},
        {Q::Resistance, belowMega, 3, belowMega / 1000},
        {Q::Resistance, 1e6, 6, 1},
        {Q::Resistance, 1e12, 6, 1e6},
        {Q::Resistance, -1e9, 0, -1e9},
        {Q::Resistance, kInf, 6, kInf},
        {Q::Resistance, -kInf, 0, -kInf},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(std::string(scaleOf(e.quantity).name) + " " + std::to_string(e.x));
        const Shown shown = autoRange(e.quantity, e.x);
        EXPECT_EQ(shown.unitIndex, e.index);
        // This allows four units in the last place, enough for the rounding of the rescaling. It
        // is still tight enough to show that 0.001 V gives 1 and not the 0.99999995 that dividing
        // by the single-precision milli would give.
        EXPECT_DOUBLE_EQ(shown.value, e.shown);
        EXPECT_EQ(std::signbit(shown.value), std::signbit(e.shown));
    }
    const std::pair<Q, int> lowest[] = {
        {Q::Volts, 3}, {Q::Current, 3}, {Q::Resistance, 0}, {Q::Power, 3}};
    for (const auto& [q, index] : lowest) {
        const Shown shown = autoRange(q, kNaN);
        EXPECT_EQ(shown.unitIndex, index);
        // A NaN equals nothing, itself included, so it can't go in the table above and is checked
        // with isnan.
        EXPECT_TRUE(std::isnan(shown.value));
    }
}

TEST(Display, FixedPointWithFourDecimalsWrittenWhole) {
    // A value that rounds to zero keeps its sign, so -0.00001 shows as -0.0000. NaN has one text
    // for both signs.
    const std::pair<double, std::string_view> cases[] = {
        {6, "6.0000"},
        {72, "72.0000"},
        {1234.5, "1234.5000"},
        {200.0 / 23.0, "8.6957"},
        {0.00004, "0.0000"},
        {999.99995250255096, "1000.0000"},
        {-6, "-6.0000"},
        {-0.00001, "-0.0000"},
        {1e9, "1000000000.0000"},
        {-1e14, "-100000000000000.0000"},
        {kInf, kPositiveInfinityText},
        {-kInf, kNegativeInfinityText},
        {kNaN, kNotANumberText},
        {-kNaN, kNotANumberText},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DisplayText(value).view(), text) << value;

    // The largest double has 309 figures before the point. With the sign, the point and four
    // decimals that makes 315 characters, and kMaxLength has to match it exactly.
    const DisplayText longest(-DBL_MAX);
    EXPECT_EQ(longest.view().size(), DisplayText::kMaxLength);
    EXPECT_EQ(longest.view().substr(0, 10), "-179769313");
    EXPECT_EQ(longest.view().substr(longest.view().size() - 5), ".0000");
}

// The standard conversion decides every digit, ties included: compare with it directly.
TEST(Display, AgreesWithTheStandardConversionInTheCLocale) {
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> exponent(-40, 60);
    char expected[400];
    for (int i = 0; i < 200000; ++i) {
        // The shift leaves 53 random bits, which a double holds exactly; scaling by a power of two
        // then adds no rounding. The values lie below 2^60.
        double value = std::ldexp(static_cast<double>(random() >> 11), exponent(random) - 53);
        if (i % 4 == 0) // odd multiples of 1/32 end in a 5 at the fifth decimal: exact ties
            value = static_cast<double>(2 * (random() % 100000) + 1) / 32.0;
        // Ties come at multiples of four and only odd rounds are negated, so the ties here are
        // positive; the next test has a negative one, -0.15625.
        if (i % 2)
            value = -value;
        // snprintf follows the process locale, so the expected text is right only while that
        // locale is C. The locale test at the end of the file changes it and sets it back.
        std::snprintf(expected, sizeof expected, "%4.4f", value);
        ASSERT_EQ(DisplayText(value).view(), expected) << value;
    }
}

// Exact binary ties (odd multiples of 1/32) go to the even neighbour; the doubles nearest to
// decimals ending in 5 lie just above or below the half; the carry crosses into the whole part;
// the whole part changes method at 2^64 and at 2^127.
TEST(Display, RoundsEachDoubleExactlyTiesToEven) {
    // 0.03125 lies midway between 0.0312 and 0.0313 and goes to the even 2, while 0.09375 goes up
    // from the odd 7 to 0.0938. A decimal such as 0.00015 is no tie: its double is slightly too
    // small, so it goes down to 0.0001.
    const std::pair<double, std::string_view> cases[] = {
        {0.03125, "0.0312"},
        {0.09375, "0.0938"},
        {-0.15625, "-0.1562"},
        {1.96875, "1.9688"},
        {123456789.96875, "123456789.9688"},
        {0.00005, "0.0001"},   // 5.000000000000000239…e-05
        {0.00015, "0.0001"},   // 1.499999999999999868…e-04
        {-0.00025, "-0.0003"}, // 2.500000000000000052…e-04
        {0x1p-15, "0.0000"},
        {0x1p-14, "0.0001"},
        {std::nextafter(0.00005, 0.0), "0.0000"},
        {9.99995, "10.0000"},
        {-0.99995, "-1.0000"},
        {0.49995, "0.5000"},
        {-0.0, "-0.0000"},
        {0.0, "0.0000"},
        {DBL_TRUE_MIN, "0.0000"},
        {-DBL_TRUE_MIN, "-0.0000"},
        {4503599627370495.5, "4503599627370495.5000"},
        {9007199254740991.0, "9007199254740991.0000"},
        {1e16, "10000000000000000.0000"},
        {std::nextafter(0x1p64, 0.0), "18446744073709549568.0000"},
        {0x1p64, "18446744073709551616.0000"},
        {-1e19, "-10000000000000000000.0000"},
        {std::nextafter(0x1p127, 0.0), "170141183460469212842221372237303250944.0000"},
        {0x1p127, "170141183460469231731687303715884105728.0000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DisplayText(value).view(), text) << value;
}

// The library's conversion on generated doubles of every kind (bench/display_check runs many
// more): three million, well under a second.
TEST(Display, AgreesWithTheLibraryOnMillionsOfDoubles) {
    const test::DisplayReport report = test::compareDisplayTexts(600000, 20260103);
    for (std::size_t k = 0; k < test::kDisplayKinds.size(); ++k)
        EXPECT_EQ(report.mismatches[k], 0u) << test::kDisplayKindNames[k];
    // The counts above say how many texts differ; these lines name the first values and both their
    // texts.
    for (const auto& line : report.firstMismatches)
        ADD_FAILURE() << line;
}

// Every row of the shared table: the texts and units shown after Calculate.
TEST(Calculation, ShowsTheResultsTable) {
    for (const auto& row : test::loadGolden()) {
        SCOPED_TRACE("results.tsv:" + std::to_string(row.line));
        std::array<std::string_view, 4> texts;
        Selections units{};
        // A row alternates text and unit for each quantity, so quantity i has its text at 2 * i
        // and its unit label at 2 * i + 1.
        for (int i = 0; i < 4; ++i) {
            texts[i] = row.entered[2 * i];
            units[i] = findUnit(kQuantities[i], row.entered[2 * i + 1]);
            // findUnit answers -1 for a label it does not know, which must not go on to calculate
            // as an index.
            ASSERT_GE(units[i], 0);
        }
        const Calculation calc = calculate(texts, units);
        ASSERT_NE(calc.solved, nullptr);
        const ShownColumns columns = shownColumns(calc, texts);
        std::array<std::string, 8> shown;
        for (int i = 0; i < 4; ++i) {
            shown[2 * i] = columns.texts[i];
            shown[2 * i + 1] = columns.units[i];
        }
        EXPECT_EQ(test::joinColumns(shown), row.shownLine());
    }
}

TEST(Calculation, CellsHoldTheEntriesAndTheShownNumbers) {
    const Calculation a = calculate({"12", "", "2", ""}, {1, 0, 3, 1});
    // The result cells hold the numbers as shown, not in base units: 0.006 A becomes 6 in mA and
    // 0.072 W becomes 72 in mW.
    EXPECT_EQ(a.cells, (Cells{12, 6, 2, 72}));
    EXPECT_EQ(a.results[0].quantity, Q::Current);
    EXPECT_EQ(a.results[1].quantity, Q::Power);

    const Calculation b = calculate({"1", "1", "", ""}, {1, 1, 3, 1});
    // The cell keeps the full value, and only the text is rounded. The unit is chosen before that
    // rounding: 999.99995 is under 1000, so it stays at index 0 and reads "1000.0000" there.
    EXPECT_EQ(b.cells[indexOf(Q::Resistance)], 999.999952502551);
    EXPECT_EQ(b.results[0].text.view(), "1000.0000");
    EXPECT_EQ(b.units[indexOf(Q::Resistance)], 0);
}

TEST(Calculation, RefusesUnlessExactlyTwoAreKnownAndKeepsTheConvertedCells) {
    const Selections units{0, 2, 5, 3};
    // Too many known values are refused as well as too few. Text that is no number counts as
    // unknown, so the second row has one known value and the last has none.
    const std::array<std::string_view, 4> refused[] = {
        {"", "", "", ""},
        {"5", "abc", "0", ""},
        {"1", "2", "3", ""},
        {"1", "2", "3", "4"},
        {"0.0000", "-0", "1e-400", "nan"},
    };
    for (const auto& texts : refused) {
        const Calculation calc = calculate(texts, units);
        EXPECT_EQ(calc.solved, nullptr);
        EXPECT_EQ(calc.units, units);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(calc.cells[i], readField(texts[i]));
    }
}

TEST(Calculation, ThePreviousUnitOfAResultPlaysNoPart) {
    // The two calls differ only in the units of current and power, the two results. Their units
    // are chosen anew, so both calls must end the same.
    const Calculation a = calculate({"12", "abc", "2", "0"}, {1, 0, 3, 1});
    const Calculation b = calculate({"12", "abc", "2", "0"}, {1, 3, 3, 3});
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.units, b.units);
    EXPECT_EQ(a.results[0].text.view(), b.results[0].text.view());
}

// Run under a locale whose decimal point is ',' (made by the test set-up when it can be).
TEST(Locale, ReadingAndDisplayDoNotFollowTheProcessLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    // The probe shows that the C library really writes a comma now; without that the checks below
    // would prove nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale did not take effect";
    EXPECT_EQ(convertEntry("1.5"), 1.5);
    EXPECT_EQ(convertEntry("1,5"), 1.0);
    EXPECT_EQ(convertEntry("1e999"), kInf);
    EXPECT_EQ(DisplayText(1.5).view(), "1.5000");
    // The square root of 0.25 W times 4700 ohms is 34.2783 V, so the point is tried in the entries
    // and in the text shown.
    const Calculation calc = calculate({"", "", "4.7", "0.25"}, {1, 0, 3, 1});
    EXPECT_EQ(calc.results[0].text.view(), "34.2783");
    // setlocale acts on the whole process, and tests that run later in it rely on the C locale.
    std::setlocale(LC_ALL, "C");
}

} // namespace
