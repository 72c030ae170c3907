// SPDX-License-Identifier: MIT
// The answers of the resistor tools as they are printed, against the tables: the nearest
// values, the markings read back, the networks and dividers; in-process, through the CLI
// library.
#include <gtest/gtest.h>

#include <string>

#include "network_tables.h"
#include "resistor_tables.h"
#include "zel/answers/escape.h"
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
