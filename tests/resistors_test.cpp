// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "resistor_tables.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/reading.h"
#include "zel/resources/series.h"

namespace {

using namespace zel;
using cli::deviationText;
using cli::nearestAnswer;
using cli::NearestAnswer;
using test::loadTable;

SeriesDecade decadeOf(std::string_view name) {
    const res::Series* series = res::findSeries(name);
    if (!series)
        throw std::runtime_error("no series " + std::string(name));
    return {series->values, series->figures, series->tolerancePermille};
}

Decimal ohms(const std::string& text) {
    const ResistanceReading reading = parseResistance(text);
    if (!reading.ok())
        throw std::runtime_error(reading.refusal);
    return reading.ohms;
}

std::string joined(const std::vector<std::string_view>& bands) {
    std::string text;
    for (const auto band : bands)
        text.append(text.empty() ? "" : " ").append(band);
    return text;
}

TEST(NearestStandard, AnswersTheTable) {
    for (const auto& row : loadTable("nearest.tsv", 12, 12)) {
        SCOPED_TRACE(row.where);
        const NearestAnswer answer = nearestAnswer(row.columns[1], decadeOf(row.columns[0]));
        EXPECT_EQ(answer.refusal, "");
        EXPECT_EQ(answer.lines, test::expectedNearestAnswer(row));
    }
}

TEST(NearestStandard, ReadsEveryNotationOrSaysWhyNot) {
    for (const auto& row : loadTable("notations.tsv", 2, 3)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const ResistanceReading reading = parseResistance(text);
        if (row.columns[1] != "refused") {
            EXPECT_EQ(reading.refusal, "");
            EXPECT_EQ(reading.ohms.text(), row.columns[1]);
            continue;
        }
        ASSERT_EQ(row.columns.size(), 3u);
        EXPECT_FALSE(reading.ok());
        EXPECT_TRUE(reading.ohms.isZero());
        EXPECT_TRUE(reading.refusal.starts_with("\"" + text + "\" is not a resistance: "))
            << reading.refusal;
        const std::string& why = row.columns[2];
        const std::string phrase = why == "m"          ? "write L for milliohms or M for megohms"
                                   : why == "positive" ? "greater than zero"
                                   : why == "range"    ? "outside the range"
                                                       : "write a number of ohms";
        EXPECT_NE(reading.refusal.find(phrase), std::string::npos) << reading.refusal;
        // The answer as a whole refuses the same way and prints nothing.
        const NearestAnswer answer = nearestAnswer(text, decadeOf("E96"));
        EXPECT_EQ(answer.lines, "");
        EXPECT_EQ(answer.refusal, reading.refusal);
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

TEST(NearestStandard, WorksUpToTheEndsOfADoublesRange) {
    // The largest finite double and the smallest subnormal, and one step beyond each.
    const std::string largest = "1.7976931348623157e308", smallest = "5e-324";
    EXPECT_TRUE(parseResistance(largest).ok());
    EXPECT_TRUE(parseResistance(smallest).ok());
    EXPECT_FALSE(parseResistance("1.7976931348623159e308").ok());
    EXPECT_FALSE(parseResistance("4.9e-324").ok());

    const StandardValues big = nearestStandard(ohms(largest), decadeOf("E24"));
    EXPECT_EQ(big.nearest, big.above);
    EXPECT_EQ(big.above.text(), "18" + std::string(307, '0'));
    EXPECT_EQ(big.below.text(), "16" + std::string(307, '0'));
    EXPECT_EQ(deviationText(big.above, ohms(largest)), "+0.13%");
    EXPECT_EQ(deviationText(big.below, ohms(largest)), "-11.00%");

    const StandardValues tiny = nearestStandard(ohms(smallest), decadeOf("E24"));
    EXPECT_EQ(tiny.nearest, tiny.above);
    EXPECT_EQ(tiny.above.text(), "0." + std::string(323, '0') + "51");
    EXPECT_EQ(deviationText(tiny.above, ohms(smallest)), "+2.00%");
    EXPECT_EQ(deviationText(tiny.below, ohms(smallest)), "-6.00%");
}

} // namespace
