// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "resistor_tables.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"
#include "zel/resources/program.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;
using test::loadTable;

// Looks a series up by name and throws on an unknown one, so a wrong name in a table ends the test
// with a message instead of reading through a null pointer.
SeriesDecade decadeOf(std::string_view name) {
    const res::Series* series = res::findSeries(name);
    if (!series)
        throw std::runtime_error("no series " + std::string(name));
    return {series->values, series->figures, series->tolerancePermille};
}

// Parses a resistance that a test needs as input. A refused text throws with its refusal, because
// the reading would otherwise hand back zero ohms and the comparison after it would fail for an
// unclear reason.
Decimal ohms(const std::string& text) {
    const ResistanceReading reading = parseResistance(text);
    if (!reading.ok())
        throw std::runtime_error(reading.refusal);
    return reading.ohms;
}

// Gives a colour code as one string, since appendText adds to a string it is given. The same form
// is compared with bands.tsv and fed back to readMarking in the round-trip test below.
std::string joined(const ColourCode& bands) {
    std::string text;
    bands.appendText(text);
    return text;
}

TEST(NearestStandard, ReadsEveryNotationOrSaysWhyNot) {
    for (const auto& row : loadTable("notations.tsv", 2, 3)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const ResistanceReading reading = parseResistance(text);
        // An accepted row is finished here, so it may leave out the third column. That is why
        // loadTable is asked for two to three columns.
        if (row.columns[1] != "refused") {
            EXPECT_EQ(reading.refusal, "");
            EXPECT_EQ(reading.ohms.text(), row.columns[1]);
            continue;
        }
        // The reason column is read further down, so a refused row without one has to stop the
        // test before the index goes past the end.
        ASSERT_EQ(row.columns.size(), 3u);
        EXPECT_FALSE(reading.ok());
        // A refused reading still has an ohms field. It must hold zero, not the part of the number
        // that was understood before the refusal.
        EXPECT_TRUE(reading.ohms.isZero());
        EXPECT_TRUE(reading.refusal.starts_with("\"" + text + "\" is not a resistance: "))
            << reading.refusal;
        const std::string& why = row.columns[2];
        // The third column is a short key for the phrase the refusal must contain. A key other
        // than m, positive or range falls through to the general advice, so a new kind of refusal
        // needs its own branch here as well as its row.
        const std::string phrase = why == "m"          ? "write L for milliohms or M for megohms"
                                   : why == "positive" ? "greater than zero"
                                   : why == "range"    ? "outside the range"
                                                       : "write a number of ohms";
        EXPECT_NE(reading.refusal.find(phrase), std::string::npos) << reading.refusal;
    }
}

TEST(NearestStandard, GivesTheColourCodeOfTheTable) {
    for (const auto& row : loadTable("bands.tsv", 3, 3)) {
        SCOPED_TRACE(row.where);
        const SeriesDecade series = decadeOf(row.columns[0]);
        EXPECT_EQ(
            joined(colourBands(ohms(row.columns[1]), series.figures, series.tolerancePermille)),
            row.columns[2]);
    }
}

// The limits apply to the decimal value as written. Converted to a double, 4.9e-324 would round to
// the same subnormal as 5e-324, yet it must be refused, so a check made after such a conversion
// would not pass.
TEST(NearestStandard, WorksUpToTheEndsOfADoublesRange) {
    // The largest finite double and the smallest subnormal, and one step beyond each.
    const std::string largest = "1.7976931348623157e308", smallest = "5e-324";
    EXPECT_TRUE(parseResistance(largest).ok());
    EXPECT_TRUE(parseResistance(smallest).ok());
    EXPECT_FALSE(parseResistance("1.7976931348623159e308").ok());
    EXPECT_FALSE(parseResistance("4.9e-324").ok());

    const StandardSeries e24(decadeOf("E24"));
    // The value lies between 1.6e308 and 1.8e308. The upper neighbour is more than a double can
    // hold, so the search and its result have to stay in decimal arithmetic. It is nearer, 0.13 %
    // away against 11 %, hence belowNearer is false.
    const Neighbours big = e24.neighbours(ohms(largest));
    EXPECT_FALSE(big.belowNearer);
    EXPECT_EQ(big.above.decimal().text(), "18" + std::string(307, '0'));
    EXPECT_EQ(big.below.decimal().text(), "16" + std::string(307, '0'));
    EXPECT_EQ(deviation(big.above.decimal(), ohms(largest), 2), "+0.13%");
    EXPECT_EQ(deviation(big.below.decimal(), ohms(largest), 2), "-11.00%");

    // The neighbours of 5e-324 are 4.7e-324 and 5.1e-324. The lower one is smaller than
    // parseResistance accepts, so a neighbour may lie outside the range allowed for input.
    const Neighbours tiny = e24.neighbours(ohms(smallest));
    EXPECT_FALSE(tiny.belowNearer);
    EXPECT_EQ(tiny.above.decimal().text(), "0." + std::string(323, '0') + "51");
    EXPECT_EQ(deviation(tiny.above.decimal(), ohms(smallest), 2), "+2.00%");
    EXPECT_EQ(deviation(tiny.below.decimal(), ohms(smallest), 2), "-6.00%");
}

// The E96 values in series order, which readMarking needs because the two digits of a
// three-character code are a position in this list.
std::span<const std::string_view> e96() {
    return res::findSeries("E96")->values;
}

TEST(ReadMarking, SaysWhatTheTableSays) {
    for (const auto& row : loadTable("markings.tsv", 3, 5)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const MarkingReading reading = readMarking(text, e96());
        // In a refused row the third column is the rest of the message, compared word for word, so
        // rewording a refusal means changing markings.tsv too.
        if (row.columns[1] == "refused") {
            EXPECT_EQ(reading.refusal,
                      "\"" + text + "\" is not a resistor marking: " + row.columns[2]);
            continue;
        }
        ASSERT_EQ(reading.refusal, "");
        // An accepted row must have all five columns, even where the last ones are empty, because
        // columns 3 and 4 are read below. splitTabs keeps empty columns, so a marking without
        // tolerance or tempco still needs its tabs in the table.
        ASSERT_EQ(row.columns.size(), 5u);
        EXPECT_EQ(reading.ohms.text(), row.columns[1]);
        // A tolerance that the marking does not state is compared as an empty text, so an empty
        // column asserts that none was read.
        EXPECT_EQ(reading.tolerancePercent ? toleranceText(*reading.tolerancePercent) : "",
                  row.columns[3]);
        EXPECT_EQ(reading.tempcoPpmPerKelvin ? tempcoText(*reading.tempcoPpmPerKelvin) : "",
                  row.columns[4]);
    }
}

// Spaces around a marking do not count, as around a stock line.
TEST(ReadMarking, SpacesAroundAMarkingDoNotCount) {
    for (const std::string marking : {"472", "4R7", "01C", "0", "brown black black brown brown"}) {
        const MarkingReading plain = readMarking(marking, e96());
        ASSERT_TRUE(plain.ok()) << plain.refusal;
        for (const std::string& spaced : {" " + marking, marking + " ", "   " + marking + "  "}) {
            const MarkingReading reading = readMarking(spaced, e96());
            EXPECT_TRUE(reading.ok()) << reading.refusal;
            EXPECT_EQ(reading.ohms, plain.ohms) << spaced;
            EXPECT_EQ(reading.tolerancePercent, plain.tolerancePercent) << spaced;
        }
    }
    // Spaces are dropped at the ends but not inside: "47 2" must not be read as 472. A text of
    // nothing but spaces is refused as well.
    EXPECT_FALSE(readMarking("47 2", e96()).ok());
    EXPECT_FALSE(readMarking("  ", e96()).ok());
}

// A refusal quotes a long text by its start and counts the rest.
TEST(ResistorRefusals, QuoteALongTextByItsStart) {
    // The text is 2^20 = 1048576 bytes long. The first 64 are quoted, which leaves 1048512 to
    // count.
    const std::string text(1 << 20, '7');
    const std::string quote = "\"" + std::string(64, '7') + "\" (and 1048512 more bytes) is not ";
    EXPECT_TRUE(readMarking(text, e96()).refusal.starts_with(quote + "a resistor marking: "));
    // With the "x" there is one byte more to count. The first 66 characters of quote are the 64
    // digits and their two quotation marks, so the count after them can be replaced.
    EXPECT_TRUE(parseResistance(text + "x")
                    .refusal.starts_with(quote.substr(0, 66) + " (and 1048513 more bytes) is not "
                                                               "a resistance: "));
    // MIN has 101 digits and "..1" adds three bytes, so 104 - 64 = 40 bytes are left over. The cut
    // applies to the whole range text, and here it is shown without quotation marks.
    const std::string min = "9" + std::string(100, '0');
    EXPECT_EQ(parseRange(min + "..1").refusal, "the range " + min.substr(0, 64) +
                                                   " (and 40 more bytes) is empty: its MIN is "
                                                   "greater than its MAX");
}

// The three-character code numbers the values of the calculator's own list.
TEST(ReadMarking, ThreeCharacterCodesIndexTheE96List) {
    // Each letter stands for a power of ten applied to the value written as three digits. X and S
    // mean the same power, and so do B and H, so both spellings are tried.
    const std::pair<char, int> letters[] = {{'Z', -3}, {'Y', -2}, {'X', -1}, {'S', -1},
                                            {'A', 0},  {'B', 1},  {'H', 1},  {'C', 2},
                                            {'D', 3},  {'E', 4},  {'F', 5}};
    const auto list = res::e96Strings();
    ASSERT_EQ(list.size(), 96u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Decimal value = *parsePlainDecimal(list[i].text);
        for (const auto& [letter, power] : letters) {
            // Codes count from 01 while the list counts from 0: index 0 gives "01" and index 95
            // gives "96". The casts are needed because the sums are wider than char and braces do
            // not allow narrowing.
            const std::string code = {static_cast<char>('0' + (i + 1) / 10),
                                      static_cast<char>('0' + (i + 1) % 10), letter};
            SCOPED_TRACE(code);
            const MarkingReading reading = readMarking(code, e96());
            ASSERT_EQ(reading.refusal, "");
            // The list holds values from 1.00 to 9.76, but a code means the three digits without
            // the point, hence the extra 2. For 01C that is 1.00 times 10^(2 + 2), or 10000 ohms.
            EXPECT_EQ(reading.ohms, value.timesPowerOfTen(2 + power));
            EXPECT_EQ(reading.tolerancePercent, Decimal("1", 0));
            EXPECT_FALSE(reading.tempcoPpmPerKelvin);
        }
    }
}

// Every standard value that has a colour code, in every series, reads back as itself, with the
// series' tolerance: three bands say ±20 %, which E6 has and E3, whose tolerance is not stated,
// is given.
TEST(ReadMarking, ColourCodesOfEveryStandardValueReadBack) {
    for (const res::Series& series : res::eSeries()) {
        SCOPED_TRACE(series.name);
        // The series states its tolerance in tenths of a percent, so the exponent -1 turns it into
        // percent: 50 becomes 5 %. Zero means that no tolerance is stated.
        const Decimal tolerance = series.tolerancePermille
                                      ? Decimal(std::to_string(series.tolerancePermille), -1)
                                      : Decimal("20", 0);
        int coded = 0;
        // The range is wider than the colour code on purpose. Two-figure values can be coded in
        // decades -2 to 10 and three-figure ones in -1 to 11, so both ends of the multiplier range
        // are crossed for either kind.
        for (int decade = -6; decade <= 12; ++decade)
            for (const std::string_view text : series.values) {
                const Decimal value = parsePlainDecimal(text)->timesPowerOfTen(decade);
                const auto bands = colourBands(value, series.figures, series.tolerancePermille);
                if (bands.empty())
                    continue;
                // Values without a code are skipped above, so this count is what catches a
                // colourBands that returns nothing too often. For E24 it must reach 24 * 13 = 312.
                ++coded;
                const MarkingReading reading = readMarking(joined(bands), e96());
                ASSERT_EQ(reading.refusal, "") << joined(bands);
                EXPECT_EQ(reading.ohms, value) << joined(bands);
                EXPECT_EQ(reading.tolerancePercent, tolerance) << joined(bands);
                EXPECT_FALSE(reading.tempcoPpmPerKelvin);
            }
        // The multipliers 10^-3 to 10^9: thirteen decades of each series.
        EXPECT_EQ(coded, static_cast<int>(series.values.size()) * 13);
    }
}

// Values that fit in 64-bit integers, in 128-bit ones, and longer ones or fractions (the exact
// way) round alike: once, an exact half to the even neighbour. The expected texts are Python's.
TEST(Deviation, RoundsOnceHalfToEvenWhateverTheWay) {
    // In the 128-bit case 4.7 / 3.2 would be +46.875 %, a half that goes to 46.88. The reference
    // is slightly larger than 3.2, so the true result is just under the half and must give 46.87;
    // rounding twice would get this wrong. A tiny negative deviation keeps its sign, as "-0.00%".
    const struct {
        std::string value, reference;
        int decimals;
        std::string expected;
    } cases[] = {
        {"1.000125", "1", 2, "+0.01%"},    // an exact half, to the even neighbour
        {"1.000375", "1", 2, "+0.04%"},    // and the other way
        {"0.999875", "1", 2, "-0.01%"},    // below
        {"1.0000125", "1", 4, "+0.0012%"}, // four decimals
        {"4750", "4700", 2, "+1.06%"},
        {"4700", "4700", 2, "+0.00%"},
        {"4699.999", "4700", 2, "-0.00%"},                                  // just below
        {"4.7", "3.2000000000000001", 2, "+46.87%"},                        // 128 bits
        {"4.7", "3.200000000000000000000000000000000000001", 2, "+46.87%"}, // longer
        {"10000", "1", 4, "+999900.0000%"}, // a thousand times or more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value + " against " + c.reference);
        const Decimal value = *parsePlainDecimal(c.value),
                      reference = *parsePlainDecimal(c.reference);
        // Both overloads must print the same text. With four decimals, 1.0000125 against 1 is
        // 0.00125 %, midway between 0.0012 and 0.0013, and goes to the even 0.0012.
        EXPECT_EQ(deviation(value, reference, c.decimals), c.expected);
        EXPECT_EQ(deviation(Fraction::of(value), Fraction::of(reference), c.decimals), c.expected);
    }
    // Fractions that are no whole numbers take the exact way: 1.000125 / 3 against 1 / 3.
    const Fraction third{Natural(1), Natural(3), 0};
    // The third field of a Fraction is a power of ten, so this is 1.000125 / 3. The threes cancel
    // against the reference and leave +0.0125 %, printed as +0.01%.
    EXPECT_EQ(deviation(Fraction{Natural(1000125), Natural(3), -6}, third, 2), "+0.01%");
    EXPECT_EQ(deviation(Fraction{Natural(2), Natural(3), 0}, Fraction{Natural(1)}, 4), "-33.3333%");
    EXPECT_THROW(deviation(third, Fraction{}, 2), std::invalid_argument);
}

// Whole numbers whose carries, borrows, products and quotients cross the 64-bit limbs; each
// result read back as text. The expected values are Python's.
TEST(Natural, AddsSubtractsMultipliesAndDividesAcrossLimbs) {
    // These are 2^64 and 2^128, and below them the numbers with all 64 or 128 bits set. Adding 1
    // to the latter carries through every limb, and taking 1 from a power of two borrows through
    // all its zero limbs.
    const std::string two64 = "18446744073709551616",
                      two128 = "340282366920938463463374607431768211456";
    const std::string below64 = "18446744073709551615",
                      below128 = "340282366920938463463374607431768211455";
    const std::string ten40 = "1" + std::string(40, '0');
    const struct {
        char op; // + - * / (quotient) % (remainder)
        std::string a, b, expected;
    } cases[] = {
        {'+', below64, "1", two64},
        {'+', below128, "1", two128},
        {'+', two128, two128, "680564733841876926926749214863536422912"},
        {'+', "1" + std::string(27, '0'), "1", "1" + std::string(26, '0') + "1"},
        {'+', "0", "12", "12"},
        {'-', two128, "1", below128},
        {'-', two64, "1", below64},
        {'-', two128, two64, "340282366920938463444927863358058659840"},
        {'-', "12", "12", "0"},
        {'*', below64, below64, "340282366920938463426481119284349108225"},
        {'*', "1" + std::string(19, '0'), "1" + std::string(19, '0'), "1" + std::string(38, '0')},
        {'*', two128, "0", "0"},
        {'/', ten40, "18446744073709551617", "542101086242752216974"}, // bit by bit
        {'%', ten40, "18446744073709551617", "6254214813763453042"},
        {'/', below128, below64, "18446744073709551617"},
        {'%', below128, below64, "0"},
        {'/', two128, "3", "113427455640312821154458202477256070485"}, // half a limb at a time
        {'%', two128, "3", "1"},
        {'/', "7", two64, "0"},
        {'%', "7", two64, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " " + c.op + " " + c.b);
        const Natural a = Natural::fromDigits(c.a), b = Natural::fromDigits(c.b);
        // One call gives both quotient and remainder. It is made for the two division operators
        // alone, so that the case multiplying by 0 does not also divide by 0.
        const auto [quotient, remainder] =
            c.op == '/' || c.op == '%' ? Natural::divide(a, b) : std::pair<Natural, Natural>{};
        const Natural result = c.op == '+'   ? a + b
                               : c.op == '-' ? a - b
                               : c.op == '*' ? a * b
                               : c.op == '/' ? quotient
                                             : remainder;
        EXPECT_EQ(result.text(), c.expected);
    }
    // A Natural cannot be negative, so taking away a larger number must throw and not wrap around.
    EXPECT_THROW(Natural(1) - Natural(2), std::invalid_argument);
}

// An exact half goes to the even neighbour, also where the rounded number crosses a limb.
TEST(Natural, RoundsExactHalvesToEven) {
    // The numbers come in as digits because some, such as 36893488147419103231, which is 2^65 - 1,
    // do not fit in a 64-bit literal.
    const auto fraction = [](std::string_view numerator, std::string_view denominator,
                             std::int64_t exponent) {
        return Fraction{Natural::fromDigits(numerator), Natural::fromDigits(denominator), exponent};
    };
    // 5/16 is 0.3125 and goes to 0.312, while 3/8 is 0.375 and goes to 0.38. With six significant
    // figures, 999999.5 goes up to 1000000, so the result can be one digit longer than the figures
    // asked for.
    const struct {
        Fraction value;
        int decimals; // or, when figures is set, significant figures
        bool figures;
        std::string expected;
    } cases[] = {
        {fraction("1", "8", 0), 2, false, "0.12"},
        {fraction("3", "8", 0), 2, false, "0.38"},
        {fraction("5", "16", 0), 3, false, "0.312"},
        {fraction("2", "3", 0), 2, false, "0.67"},
        {fraction("78125", "1", -5), 4, false, "0.7812"},
        {fraction("546875", "1", -5), 4, false, "5.4688"},
        {fraction("36893488147419103231", "2", 0), 0, false, "18446744073709551616"}, // 2^64 - 1/2
        {fraction("36893488147419103233", "2", 0), 0, false, "18446744073709551616"}, // 2^64 + 1/2
        {fraction("36893488147419103235", "2", 0), 0, false, "18446744073709551618"}, // 2^64 + 3/2
        {fraction("1953125", "1", -6), 6, true, "1.95312"},
        {fraction("99", "64", 0), 6, true, "1.54688"},
        {fraction("9999995", "1", -1), 6, true, "1000000"},
        {fraction("2", "3", 0), 6, true, "0.666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(
            (c.figures ? roundSignificant(c.value, c.decimals) : roundDecimals(c.value, c.decimals))
                .text(),
            c.expected);
    }
}

// The search takes the values in any order and finds neighbours in the next decade, for a
// series whose values do not start at 1.
TEST(NearestStandard, SearchesAnySeriesAcrossDecadeEdges) {
    // The values are out of order and 2.2 appears twice, so the constructor may not rely on sorted
    // or distinct input.
    const std::string_view shuffled[] = {"4.7", "1.0", "2.2", "2.2"};
    const StandardSeries e3({shuffled, 2, 0});
    EXPECT_EQ(e3.neighbours(ohms("330")).below.decimal().text(), "220");
    EXPECT_EQ(e3.neighbours(ohms("330")).above.decimal().text(), "470");

    // The decade wraps at both ends. For 1.5 the value below is the 5.0 of the decade before, 0.5;
    // for 7 the value above is the 2.0 of the next, 20. A value that is itself in the series is
    // its own neighbour on both sides.
    const std::string_view sparse[] = {"2.0", "5.0"};
    const StandardSeries series({sparse, 2, 0});
    const struct {
        const char* value;
        const char* below;
        const char* above;
    } cases[] = {
        {"1.5", "0.5", "2"},   {"2", "2", "2"},       {"7", "5", "20"},
        {"0.5", "0.5", "0.5"}, {"19.999", "5", "20"}, {"1e-300", "5e-301", "2e-300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Neighbours found = series.neighbours(ohms(c.value));
        EXPECT_EQ(found.below.decimal(), ohms(c.below));
        EXPECT_EQ(found.above.decimal(), ohms(c.above));
    }
    // Two lists the constructor must reject: 1.234 has more than the three figures declared, and
    // 10 already belongs to the next decade.
    const std::string_view tooMany[] = {"1.234"}, outside[] = {"10"};
    EXPECT_THROW(StandardSeries({tooMany, 3, 0}), std::invalid_argument);
    EXPECT_THROW(StandardSeries({outside, 3, 0}), std::invalid_argument);
    EXPECT_THROW(series.neighbours(Decimal()), std::invalid_argument);
}

} // namespace
