// SPDX-License-Identifier: MIT
// The answers of the resistor tools as they are printed, against the tables: the nearest
// values, the markings read back, the networks and dividers; in-process, through the CLI
// library.
#include <gtest/gtest.h>

#include <string>

#include "network_tables.h"
#include "resistor_tables.h"
#include "zel/answers/escape.h"
#include "zel/answers/quantity.h"
#include "zel/cli/format.h"
#include "zel/cli/networks.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/reading.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;
using test::loadTable;

SeriesDecade decadeOf(std::string_view name) {
    return answers::decadeOf(*res::findSeries(name));
}

TEST(NearestStandard, AnswersTheTable) {
    for (const auto& row : loadTable("nearest.tsv", 15, 15)) {
        SCOPED_TRACE(row.where);
        const answers::NearestAnswer answer =
            answers::nearestAnswer(row.columns[1], decadeOf(row.columns[0]));
        EXPECT_EQ(answer.refusal.message, "");
        cli::StringOutput lines;
        cli::putNearestLines(answer, lines);
        EXPECT_EQ(lines.str(), test::expectedNearestAnswer(row));
    }
}

// A value that is not read is refused as the reading refuses it, and nothing is printed.
TEST(NearestStandard, RefusesAsTheReadingDoes) {
    for (const auto& row : loadTable("notations.tsv", 2, 3)) {
        if (row.columns[1] != "refused")
            continue;
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const answers::NearestAnswer answer = answers::nearestAnswer(text, decadeOf("E96"));
        EXPECT_EQ(answer.refusal.input, answers::Input::Value);
        EXPECT_EQ(answer.refusal.message,
                  answers::safeRefusal(text, parseResistance(text).refusal));
    }
}

// A marking's answer says what the table says, or refuses as the table says.
TEST(ReadMarking, AnswersTheTable) {
    for (const auto& row : loadTable("markings.tsv", 3, 5)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const answers::MarkingAnswer answer = answers::decodeAnswer(text);
        if (row.columns[1] == "refused") {
            EXPECT_EQ(answer.refusal.message, answers::safeRefusal(text, "\"" + text +
                                                                             "\" is not a resistor "
                                                                             "marking: " +
                                                                             row.columns[2]));
            EXPECT_EQ(answer.refusal.input, answers::Input::Marking);
            continue;
        }
        EXPECT_EQ(answer.refusal.message, "");
        cli::StringOutput lines;
        cli::putMarkingLines(answer, lines);
        EXPECT_EQ(lines.str(), test::expectedDecodeAnswer(row));
    }
}

// The table through the CLI library, in-process.
TEST(CombineAndDivider, AnswerTheTable) {
    for (const auto& c : test::loadCommandCases("networks.txt")) {
        SCOPED_TRACE(c.where);
        const bool divider = c.args[0] == "--divider";
        const std::size_t first = divider ? 3 : 2; // the options after the tool's values
        cli::PartsOptions choice;
        int count = 3;
        for (std::size_t i = first; i + 1 < c.args.size(); i += 2) {
            const std::string& option = c.args[i];
            const std::string& value = c.args[i + 1];
            if (option == "--series")
                choice.series = res::findSeries(value);
            else if (option == "--range")
                choice.range = value;
            else if (option == "--stock")
                choice.stock = value;
            else if (option == "--parts")
                count = answers::partsCount(value);
        }
        cli::StringOutput out;
        const answers::Refusal refusal = divider
                                             ? cli::putDivider(c.args[1], c.args[2], choice, out)
                                             : cli::putCombine(c.args[1], count, choice, out);
        EXPECT_EQ(refusal.message, "");
        EXPECT_EQ(out.str(), c.out);
    }
}

} // namespace

namespace {

using namespace zel;

// A quantity as people read it: the prefix that leaves 1 to 999.99…, the figures unchanged.
TEST(ReadableQuantity, PrefixAndUnitKeepTheFigures) {
    using answers::Unit;
    const struct {
        const char* digits;
        std::int64_t exponent;
        Unit unit;
        const char* text;
    } cases[] = {
        {"", 0, Unit::Volt, "0 V"},
        {"404654", -9, Unit::Ampere, "404.654 \u00B5A"},
        {"128556", -10, Unit::Watt, "12.8556 \u00B5W"},
        {"330446", -5, Unit::Volt, "3.30446 V"},
        {"47", -1, Unit::Ohm, "4.7 \u2126"},
        {"47", 2, Unit::Ohm, "4.7 k\u2126"},
        {"1", 3, Unit::Ohm, "1 k\u2126"}, // 1000 is 1 k, not 1000
        {"999999", -3, Unit::Ohm, "999.999 \u2126"},
        {"1", -3, Unit::Watt, "1 mW"},
        {"1", -4, Unit::Watt, "100 \u00B5W"},
        {"22", 5, Unit::Ohm, "2.2 M\u2126"},
        {"1", 9, Unit::Ohm, "1 G\u2126"},
        {"1", 12, Unit::Ohm, "1000 G\u2126"}, // past the last prefix the number grows
        {"15", -13, Unit::Ampere, "1.5 pA"},
        {"15", -16, Unit::Ampere, "0.0015 pA"}, // and below the first it shrinks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(answers::readableText(Decimal(c.digits, c.exponent), c.unit), c.text);
    }
    // A computed value is rounded to six figures first, then given its prefix: 999999.5 is
    // 1 M, not 1000 k.
    const Fraction almost = Fraction::of(Decimal("9999995", -1));
    EXPECT_EQ(answers::readableText(almost, Unit::Ohm), "1 M\u2126");
}

} // namespace
