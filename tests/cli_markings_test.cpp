// SPDX-License-Identifier: MIT
// The built zelcalc-cli reading resistor markings (--decode) and the resistor tools over the
// lines of standard input (--nearest -, --decode -): the library's tables through the program,
// the round trip of every colour code, good and bad lines, hostile bytes, a co-process.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "cli_process.h"
#include "resistor_tables.h"
#include "text.h"
#include "zel/answers/escape.h"
#include "zel/cli/lines.h"
#include "zel/resistors/decimal.h"
#include "zel/resources/series.h"

namespace {

using zel::test::loadTable;
using zel::test::TableRow;
using Args = std::vector<std::string>;

using zel::test::cli;
using zel::test::usageError;

using zel::test::linesOf;
using zel::test::splitTabs;

std::string markingRefusal(const std::string& text, const std::string& why) {
    return zel::answers::quoted(text) + " is not a resistor marking: " + why;
}

TEST(CliDecode, AnswersTheMarkingsTable) {
    for (const TableRow& row : loadTable("markings.tsv", 3, 5)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        if (text == "-")
            continue; // the list on standard input
        const auto r = cli({"--decode", text});
        if (row.columns[1] == "refused") {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, zel::test::usageError(markingRefusal(text, row.columns[2])));
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, zel::test::expectedDecodeAnswer(row));
            EXPECT_EQ(r.err, "");
        }
    }
}

// The whole table as one list: a line out for each line in, bad ones with Error and the run
// going on to the end; the empty marking is an empty line, copied.
TEST(CliDecodeList, AnswersTheMarkingsTableLineByLine) {
    std::string input, expected;
    for (const TableRow& row : loadTable("markings.tsv", 3, 5)) {
        const auto& c = row.columns;
        input += c[0] + "\n";
        if (c[0].empty())
            expected += "\n";
        else if (c[1] == "refused")
            expected += c[0] + "\tError: " + markingRefusal(c[0], c[2]) + "\n";
        else
            expected += c[0] + "\t" + c[1] + "\t" + c[3] + "\t" + c[4] + "\n";
    }
    const auto r = cli({"--decode", "-"}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

TEST(CliNearestList, AnswersTheNearestTableLineByLine) {
    std::map<std::string, std::pair<std::string, std::string>> bySeries; // input, expected
    for (const TableRow& row : loadTable("nearest.tsv", 15, 15)) {
        const auto& c = row.columns;
        auto& [input, expected] = bySeries[c[0]];
        input += c[1] + "\n";
        expected += c[1] + "\t" + c[2] + "\t" + c[4] + "\t" + c[5] + "\t" + c[7] + "\t" + c[8] +
                    "\t" + c[10] + "\t" + c[11] + "\n";
    }
    EXPECT_EQ(bySeries.size(), 7u);
    for (const auto& [series, io] : bySeries) {
        SCOPED_TRACE(series);
        const auto r = cli({"--nearest", "-", "--series", series}, io.first);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, io.second);
        EXPECT_EQ(r.err, "");
    }
}

// Every standard value that --nearest gives a colour code, in every series, decodes back to
// itself and the series' tolerance (three bands, for E3 and E6: ±20 %).
TEST(CliDecodeList, EveryColourCodeOfNearestReadsBack) {
    for (const zel::res::Series& series : zel::res::eSeries()) {
        SCOPED_TRACE(series.name);
        std::string values;
        for (int decade = -6; decade <= 12; ++decade)
            for (const std::string_view text : series.values)
                values += zel::parsePlainDecimal(text)->timesPowerOfTen(decade).text() + "\n";
        const auto nearest = cli({"--nearest", "-", "--series", std::string(series.name)}, values);
        ASSERT_EQ(nearest.status, 0) << nearest.err;

        std::string bands;
        std::vector<std::string> coded;
        for (const std::string& line : linesOf(nearest.out)) {
            const auto c = splitTabs(line);
            ASSERT_EQ(c.size(), 8u) << line;
            EXPECT_EQ(c[1], c[0]); // a standard value is its own nearest
            EXPECT_EQ(c[2], "+0.00%");
            if (!c[7].empty()) {
                bands += c[7] + "\n";
                coded.push_back(c[0]);
            }
        }
        EXPECT_EQ(coded.size(), series.values.size() * 13); // multipliers 10^-3 to 10^9

        const std::string tolerance =
            series.tolerancePermille
                ? "\u00B1" + zel::Decimal::fromInteger(series.tolerancePermille, -1).text() + "%"
                : "\u00B120%";
        const auto decoded = cli({"--decode", "-"}, bands);
        EXPECT_EQ(decoded.status, 0) << decoded.err;
        const auto lines = linesOf(decoded.out);
        ASSERT_EQ(lines.size(), coded.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto c = splitTabs(lines[i]);
            ASSERT_EQ(c.size(), 4u) << lines[i];
            EXPECT_EQ(c[1], coded[i]) << lines[i];
            EXPECT_EQ(c[2], tolerance) << lines[i];
            EXPECT_EQ(c[3], "") << lines[i];
        }
    }
}

TEST(CliLists, GoodAndBadLinesCommentsAndLineEnds) {
    const auto nearest = cli({"--nearest", "-", "--series", "E12"},
                             "# part\tvalue\n4k7\r\n\n0\n1e999\n2M2"); // no final line end
    EXPECT_EQ(nearest.status, 1);
    EXPECT_EQ(nearest.out,
              "# part\tvalue\n"
              "4k7\t4700\t+0.00%\t3900\t-17.02%\t5600\t+19.15%\tyellow violet red silver\n"
              "\n"
              "0\tError: \"0\" is not a resistance: a resistance must be greater than zero\n"
              "1e999\tError: \"1e999\" is not a resistance: it is outside the range this program "
              "works in, about 4.9e-324 to 1.79e308 ohms\n"
              "2M2\t2200000\t+0.00%\t1800000\t-18.18%\t2700000\t+22.73%\tred red green silver\n");
    EXPECT_EQ(nearest.err, "");

    const auto decode = cli({"--decode", "-"}, "472\r\nbrown black black brown brown red\n");
    EXPECT_EQ(decode.status, 0);
    EXPECT_EQ(decode.out, "472\t4700\t\t\nbrown black black brown brown red\t1000\t\u00B11%\t50 "
                          "ppm/K\n");
    EXPECT_EQ(cli({"--decode", "-"}, "").out, "");
    EXPECT_EQ(cli({"--decode", "-"}, "").status, 0);
}

// Whatever a bad line holds, its echo and its message are one line of printable text, and the
// lines after it are answered.
TEST(CliLists, HostileBytesAreEchoedEscaped) {
    const struct {
        std::string line, shown;
    } cases[] = {
        {"4k7\x1b[2J", "4k7\\e[2J"}, {"4\t7", "4\\t7"},
        {"47\u2028", "47\\u2028"},   {"\xff\xfe", "\\xff\\xfe"},
        {"1\r\r", "1\\r"},           {"4\\7", "4\\\\7"},
        {"47\xc2\x85", "47\\u0085"}, {"red\x07 red red", "red\\x07 red red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (const Args& mode : {Args{"--nearest", "-"}, Args{"--decode", "-"}}) {
            const auto r = cli(mode, c.line + "\n472\n");
            EXPECT_EQ(r.status, 1);
            const auto lines = linesOf(r.out);
            ASSERT_EQ(lines.size(), 2u) << r.out;
            EXPECT_TRUE(lines[0].starts_with(c.shown + "\tError: \"" + c.shown + "\" is not a "))
                << lines[0];
            EXPECT_EQ(lines[0].find_first_of("\x1b\r\x07"), std::string::npos);
            EXPECT_TRUE(lines[1].starts_with("472\t")) << lines[1];
        }
    }
    // A line too long to hold: echoed as it comes, escaped, then its length.
    const std::string longLine(zel::cli::kMaxLineBytes + 7, '\x1b');
    const auto r = cli({"--decode", "-"}, longLine + "\n01C\n");
    EXPECT_EQ(r.status, 1);
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u);
    std::string shown;
    for (std::size_t i = 0; i < longLine.size(); ++i)
        shown += "\\e";
    EXPECT_EQ(lines[0],
              shown + "\tError: the line is 1048583 bytes long; at most 1048576 are read");
    EXPECT_EQ(lines[1], "01C\t10000\t\u00B11%\t");
}

// Single-mode messages quote what was given safely too.
TEST(CliDecode, RefusalsQuoteTheMarkingSafely) {
    const auto r = cli({"--decode", "ab\"c\\"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find(':', 13)),
              "zelcalc-cli: \"ab\\\"c\\\\\" is not a resistor marking");
}

// Bands typed without quotes are one marking, as long as every word is a colour; any other
// word is named as the argument that does not belong.
TEST(CliDecode, UnquotedBandsAreOneMarking) {
    const auto quoted = cli({"--decode", "brown black red gold"});
    ASSERT_EQ(quoted.status, 0) << quoted.err;
    for (const Args& args : {Args{"--decode", "brown", "black", "red", "gold"},
                             Args{"--decode", "Brown", "black-red", "GOLD"},
                             Args{"--decode", "brown black", "red", "gold"},
                             Args{"--decode", "brown", "black", "--", "red", "gold"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto r = cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, quoted.out);
    }
    EXPECT_EQ(cli({"--decode", "brown", "black", "red", "gold", "silver", "black"}).out,
              cli({"--decode", "brown black red gold silver black"}).out);
    // Refused as the quoted marking is, the whole of it quoted.
    const auto refused = cli({"--decode", "gold", "red", "violet", "yellow"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, cli({"--decode", "gold red violet yellow"}).err);
    const struct {
        Args args;
        std::string unexpected;
    } others[] = {
        {{"--decode", "brown", "black", "red", "glod"}, "glod"},
        {{"--decode", "472", "red"}, "red"},
        {{"--decode", "-", "red"}, "red"},
        {{"--decode", "red", "markings.txt"}, "markings.txt"},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, usageError("unexpected argument '" + c.unexpected + "'"));
    }
}

// Spaces around a marking do not count, as around a stock line.
TEST(CliDecode, SpacesAroundAMarkingDoNotCount) {
    for (const std::string marking : {"472", "4R7", "01C", "0", "yellow violet red gold"}) {
        const auto plain = cli({"--decode", marking});
        ASSERT_EQ(plain.status, 0) << plain.err;
        for (const std::string& spaced : {" " + marking, marking + " ", "  " + marking + "   "}) {
            SCOPED_TRACE("[" + spaced + "]");
            const auto r = cli({"--decode", spaced});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, plain.out);
        }
    }
    const auto list = cli({"--decode", "-"}, " 472\n4R7  \n");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, " 472\t4700\t\t\n4R7  \t4.7\t\t\n");
    // Spaces alone are no marking, nor are spaces inside a code.
    EXPECT_EQ(cli({"--decode", "  "}).status, 2);
    EXPECT_EQ(cli({"--decode", "47 2"}).status, 2);
}

// A marking or a list line, however long, is quoted in its message by its start and the count
// of the rest; a list line's own column still echoes all of it.
TEST(CliLists, LongTextsAreQuotedByTheirStart) {
    const std::string marking(100000, 'x');
    const auto r = cli({"--decode", marking});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zelcalc-cli: \"" + std::string(64, 'x') +
                         "\" (and 99936 more bytes) is not a resistor marking: give 3 to 6 colour "
                         "bands (\"yellow violet red gold\") or the code printed on the part "
                         "(\"472\", \"4701\", \"4R7\", \"01C\")\n" +
                         "Try 'zelcalc-cli --help' for more information.\n");
    const std::string line(500000, '\x1b');
    const auto list = cli({"--nearest", "-"}, line + "\n4k7\n");
    EXPECT_EQ(list.status, 1);
    const auto lines = linesOf(list.out);
    ASSERT_EQ(lines.size(), 2u);
    std::string escapedLine;
    for (std::size_t i = 0; i < line.size(); ++i)
        escapedLine += "\\e";
    EXPECT_TRUE(lines[0] == escapedLine + "\tError: \"" + escapedLine.substr(0, 128) +
                                "\" (and 499936 more bytes) is not a resistance: write a number "
                                "of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed "
                                "by \u2126 or ohm");
    EXPECT_TRUE(lines[1].starts_with("4k7\t"));
}

// A co-process gets each answer as soon as its line is in; the deadline only stops a lost
// answer from hanging the test.
TEST(CliLists, EachLineIsAnsweredWhileTheInputStaysOpen) {
    const auto deadline = [] {
        return std::chrono::steady_clock::now() + std::chrono::seconds(30);
    };
    zel::test::CoProcess nearest(ZELCALC_CLI, {"--nearest", "-", "--series", "E24"});
    ASSERT_TRUE(nearest.write("4k7\n"));
    EXPECT_EQ(nearest.readLine(deadline()),
              "4k7\t4700\t+0.00%\t4300\t-8.51%\t5100\t+8.51%\tyellow violet red gold\n");
    ASSERT_TRUE(nearest.write("4"));
    ASSERT_TRUE(nearest.write("x\n"));
    EXPECT_TRUE(nearest.readLine(deadline()).starts_with("4x\tError: \"4x\" is not"));
    nearest.closeInput();
    EXPECT_EQ(nearest.readLine(deadline()), "");
    EXPECT_EQ(nearest.wait(), 1);

    zel::test::CoProcess decode(ZELCALC_CLI, {"--decode", "-"});
    ASSERT_TRUE(decode.write("68X\n"));
    EXPECT_EQ(decode.readLine(deadline()), "68X\t49.9\t\u00B11%\t\n");
    decode.closeInput();
    EXPECT_EQ(decode.wait(), 0);
}

} // namespace
