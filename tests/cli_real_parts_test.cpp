// SPDX-License-Identifier: MIT
// The built zelcalc-cli's tools for real parts: every bad value of a new option is a one-line
// error with status 2 and nothing on stdout, and a --within no pair meets is status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace {

using zel::test::runProcess;
using zel::test::TempDir;
using Args = std::vector<std::string>;

const std::string kTryHelp = "Try 'zelcalc-cli --help' for more information.\n";

TEST(CliRealParts, RefuseEveryBadValue) {
    const std::string notPercent = " is not a percentage: ";
    const std::string positive = "it must be greater than zero";
    const std::string below100 = "a tolerance must be less than 100%";
    const std::string writePercent = "write a number of percent such as 1, 0.5 or 5%";
    const std::string stock = ZEL_TEST_DATA "/stock.txt";
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"--divider", "12", "5", "--tolerance", "-1"}, "\"-1\"" + notPercent + positive},
        {{"--divider", "12", "5", "--tolerance", "0"}, "\"0\"" + notPercent + positive},
        {{"--divider", "12", "5", "--tolerance", "nan"}, "\"nan\"" + notPercent + writePercent},
        {{"--divider", "12", "5", "--tolerance", "100"}, "\"100\"" + notPercent + below100},
        {{"--combine", "1k", "--tolerance", "150%"}, "\"150%\"" + notPercent + below100},
        {{"--eval", "1k", "--tolerance", "5x"}, "\"5x\"" + notPercent + writePercent},
        {{"--divider", "12", "5", "--vin-tolerance", "100 %"}, "\"100 %\"" + notPercent + below100},
        {{"--divider", "12", "5", "--load", "0"},
         "\"0\" is not a resistance: a resistance must be greater than zero"},
        {{"--divider", "12", "5", "--load", "-5"},
         "\"-5\" is not a resistance: a resistance must be greater than zero"},
        {{"--divider", "12", "5", "--within", "0"}, "\"0\"" + notPercent + positive},
        {{"--divider", "12", "5", "--within", "NaN"}, "\"NaN\"" + notPercent + writePercent},
        {{"--divider", "12", "5", "--series", "E3", "--within", "5"},
         "'--within' needs the parts' tolerance: a stock and E3 state none, give it with "
         "--tolerance"},
        {{"--divider", "12", "5", "--stock", stock, "--within", "5"},
         "'--within' needs the parts' tolerance: a stock and E3 state none, give it with "
         "--tolerance"},
        {{"--divider", "12", "5", "--top", "0"},
         "the value of '--top' must be a whole number from 1 to 20, not \"0\""},
        {{"--divider", "12", "5", "--top", "21"},
         "the value of '--top' must be a whole number from 1 to 20, not \"21\""},
        {{"--divider", "12", "5", "--top", "-3"},
         "the value of '--top' must be a whole number from 1 to 20, not \"-3\""},
        {{"--led", "5", "2", "20mA", "--count", "0"},
         "the value of '--count' must be a whole number from 1 to 100, not \"0\""},
        {{"--led", "5", "2", "20mA", "--count", "101"},
         "the value of '--count' must be a whole number from 1 to 100, not \"101\""},
        {{"--led", "nan", "2", "20mA"},
         "\"nan\" is not a voltage: write a number of volts such as 3.3, 0.8 or 1.2e-1, "
         "optionally followed by V"},
        {{"--led", "5", "2", "0mA"},
         "\"0mA\" is not a current: a current must be greater than zero"},
        {{"--led", "5", "2", "-20mA"},
         "\"-20mA\" is not a current: a current must be greater than zero"},
        {{"--led", "5", "2", "20 mV"},
         "\"20 mV\" is not a current: write a number of amperes such as 0.02, 20mA or 350 mA"},
        {{"--led", "5", "-2", "20mA"},
         "\"-2\" is not a voltage: a voltage must be greater than zero"},
        {{"--led", "5", "2.5", "20mA", "--count", "2"},
         "the 2 LEDs need 5 V, the whole of the 5 V supply: nothing is left for the resistor"},
        {{"--led", "3", "3,3", "20mA"},
         "the LED needs 3.3 V, more than the 3 V supply: nothing is left for the resistor"},
        {{"--led", "5", "2"}, "option '--led' needs three values, VSUPPLY, VF and CURRENT"},
        {{"--led", "5", "2", "20mA", "--series", "E12", "--range", "1..100"},
         "no part is large enough: the LEDs need 150 ohms or more, and the largest is 100"},
        {{"--eval", "1k + 2k | 3k"},
         "\"1k + 2k | 3k\" is not a network: '+' at position 4 and '|' at position 9 are "
         "joined without parentheses; write them, as in \"1k + (2k2 | 4k7)\""},
        {{"--eval", "(1k"}, "\"(1k\" is not a network: the '(' at position 1 is not closed"},
        {{"--eval", ""}, "\"\" is not a network: a part is missing at position 1"},
        // Each option in a mode it does not belong to.
        {{"--combine", "1k", "--load", "5"}, "'--load' does not go with '--combine'"},
        {{"--combine", "1k", "--top", "3"}, "'--top' does not go with '--combine'"},
        {{"--combine", "1k", "--within", "3"}, "'--within' does not go with '--combine'"},
        {{"--led", "5", "2", "20mA", "--tolerance", "5"}, "'--tolerance' does not go with '--led'"},
        {{"--divider", "12", "5", "--every"}, "'--every' does not go with '--divider'"},
        {{"--divider", "12", "5", "--count", "2"}, "'--count' does not go with '--divider'"},
        {{"--eval", "1k", "--vin-tolerance", "1"}, "'--vin-tolerance' does not go with '--eval'"},
        {{"--eval", "1k", "--series", "E12"}, "'--series' does not go with '--eval'"},
        {{"--nearest", "1k", "--tolerance", "5"}, "'--tolerance' does not go with '--nearest'"},
        {{"--tolerance", "5"}, "'--tolerance' goes with --combine or --divider or --eval"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = runProcess(ZELCALC_CLI, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zelcalc-cli: " + c.message + "\n" + kTryHelp);
    }
}

TEST(CliRealParts, WithinThatNoPairMeetsShowsTheClosestWithStatusOne) {
    const auto r = runProcess(
        ZELCALC_CLI, {"--divider", "12", "5", "--series", "E12", "--within", "5", "--top", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1\t4700\t3300\t4.95\t-1.0000%\t4.37838\t5.54198\n"
                     "2\t47000\t33000\t4.95\t-1.0000%\t4.37838\t5.54198\n");
    EXPECT_EQ(r.err, "zelcalc-cli: no pair keeps the worst case within \u00b15% of 5 V; the "
                     "closest in the worst case is shown\n");
}

// Above 2.5 W a part is a power resistor; where six figures of the power read 2.5, the line
// says "more than", so that it does not contradict itself. A stock of one 1 Ω part makes the
// power the square of what the LED leaves over.
TEST(CliRealParts, APowerJustAboveTheLastRatingSaysMoreThan) {
    const TempDir dir;
    const std::string one = dir.file("one.txt", "1\n");
    const struct {
        const char* supply;
        const char* power;
    } cases[] = {
        {"3.5811389", "Power\t2.5\tmore than 2.5 W: a power resistor\n"}, // 2.50000021 W
        {"3.58113883", "Power\t2.5\t5 W\n"},                              // 2.49999999 W
        {"3.6", "Power\t2.56\tover 2.5 W: a power resistor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supply);
        const auto r = runProcess(ZELCALC_CLI, {"--led", c.supply, "2", "2", "--stock", one});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out.ends_with(c.power)) << r.out;
    }
}

// Whatever a search throws is one line and a status, never an abort.
TEST(CliRealParts, AnyWithinEndsInAStatusAndAtMostOneLine) {
    for (const char* option : {"--within", "--wi"}) {
        const auto r =
            runProcess(ZELCALC_CLI, {"--divider", "12", "5", "--series", "E12", option, "150"});
        EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status;
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The examples, as the manual shows them.
TEST(CliRealParts, AnswerTheExamples) {
    const struct {
        Args args;
        std::string out;
    } cases[] = {
        {{"--divider", "12", "5", "--series", "E12"},
         "R1\t4700\t4.7k\nR2\t3300\t3.3k\nVout\t4.95\t-1.0000%\nVout min\t4.37838\t-12.4324%\n"
         "Vout max\t5.54198\t+10.8397%\nCurrent\t0.0015\nPower R1\t0.010575\t1/16 W\n"
         "Power R2\t0.007425\t1/16 W\n"},
        {{"--divider", "12", "5", "--series", "E12", "--load", "10k"},
         "R1\t1500\t1.5k\nR2\t1200\t1.2k\nVout\t5\t+0.0000%\nVout open\t5.33333\t+6.6667%\n"
         "Vout min\t4.45636\t-10.8727%\nVout max\t5.56141\t+11.2281%\nCurrent\t0.00466667\n"
         "Power R1\t0.0326667\t1/10 W\nPower R2\t0.0208333\t1/16 W\n"},
        {{"--combine", "1k5", "--parts", "2", "--series", "E12", "--every"},
         "1\t1.5k\t1500\t1.5k\t+0.0000%\n2\t680 + 820\t1500\t1.5k\t+0.0000%\n"},
        {{"--eval", "4.7k | 10k"}, "Value\t3197.28\t3.19728k\n"},
        {{"--led", "5", "2", "20mA", "--series", "E12"},
         "Resistor\t150\t150\nCurrent\t0.02\t+0.0000%\nPower\t0.06\t1/8 W\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = runProcess(ZELCALC_CLI, c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// A decimal comma wherever the resistor tools read a value answers as the point does.
TEST(CliRealParts, ReadADecimalCommaAsAPoint) {
    const Args pairs[][2] = {
        {{"--divider", "3,3", "0,8", "--series", "E24", "--range", "1,5k..2,4k", "--tolerance",
          "0,5", "--vin-tolerance", "1,5 %", "--load", "4,7k"},
         {"--divider", "3.3", "0.8", "--series", "E24", "--range", "1.5k..2.4k", "--tolerance",
          "0.5", "--vin-tolerance", "1.5 %", "--load", "4.7k"}},
        {{"--led", "5", "2,1", "0,02A"}, {"--led", "5", "2.1", "0.02A"}},
        {{"--eval", "4,7k | 2k2", "--tolerance", "2,5%"},
         {"--eval", "4.7k | 2k2", "--tolerance", "2.5%"}},
        {{"--combine", "3,3k", "--range", "1,5k..10k"},
         {"--combine", "3.3k", "--range", "1.5k..10k"}},
        {{"--nearest", "4,7k"}, {"--nearest", "4.7k"}},
    };
    for (const auto& [comma, point] : pairs) {
        SCOPED_TRACE(testing::PrintToString(comma));
        const auto a = runProcess(ZELCALC_CLI, comma), b = runProcess(ZELCALC_CLI, point);
        EXPECT_EQ(a.status, 0);
        EXPECT_NE(a.out, "");
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(a.err, "");
    }
}

} // namespace
