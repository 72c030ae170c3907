// SPDX-License-Identifier: MIT
// The built zelcalc-cli reads every value through the one reader of written quantities: the
// edges of that reading, as users meet them on the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using zel::test::cli;
using Args = std::vector<std::string>;

const std::string kNotResistance =
    " is not a resistance: write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally "
    "followed by \u2126 or ohm";

TEST(CliReaders, RefuseWhatTheGrammarOrTheQuantityDoesNotTake) {
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        // 18 decimals at most in a percentage
        {{"--eval", "1k", "--tolerance", "0.0000000000000000001"},
         "\"0.0000000000000000001\" is not a percentage: write at most 18 decimals and less than "
         "10^10"},
        // a space stands before a unit only
        {{"--led", "5", "2", "20 "},
         "\"20 \" is not a current: write a number of amperes such as 0.02, 20mA or 350 mA"},
        {{"--led", "5", "2", "20 m A"},
         "\"20 m A\" is not a current: write a number of amperes such as 0.02, 20mA or 350 mA"},
        {{"--led", "5 ", "2", "20mA"},
         "\"5 \" is not a voltage: write a number of volts such as 3.3, 0.8 or 1.2e-1, "
         "optionally followed by V"},
        // a position counts characters, not bytes: the Ω is two
        {{"--eval", "4.7k\u2126 + x"},
         "\"4.7k\u2126 + x\" is not a network: at position 9, \"x\"" + kNotResistance},
        {{"--nearest", "4.7 m\u2126"},
         "\"4.7 m\u2126\" is not a resistance: \"m\" could mean milli or mega; write L for "
         "milliohms or M for megohms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, zel::test::usageError(c.message));
    }
}

TEST(CliReaders, ReadWhatTheGrammarTakes) {
    const struct {
        Args args;
        std::string out;
    } cases[] = {
        // an exponent's sign is the number's, not a joint
        {{"--eval", "1E+3 | 1k"}, "Value\t500\t500\n"},
        {{"--eval", "1e+3|1k", "--tolerance", "0.000000000000000001"},
         "Value\t500\t500\nMin\t500\t500\nMax\t500\t500\n"},
        {{"--led", "5", "2", "2e1 mA", "--series", "E12"},
         "Resistor\t150\t150\nCurrent\t0.02\t+0.0000%\nPower\t0.06\t1/8 W\n"},
        {{"--current", "20 m A", "--volts", "5"},
         "Volts\t5\tV\nCurrent\t20\tmA\nResistance\t250.0000\tx10E0\nPower\t100.0000\tmW\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

} // namespace
