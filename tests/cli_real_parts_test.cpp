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

// Second line of a usage error's standard error, final newline included. The same sentence is
// spelled out in usageError in cli_process.h, so a change of wording has to reach both. The status
// 1 messages further down do not carry it.
const std::string kTryHelp = "Try 'zelcalc-cli --help' for more information.\n";

// The messages are compared as whole strings, so a reworded error has to be changed here too. A
// refused value is quoted as it was typed: "100 %" keeps its space and "NaN" its capitals. A value
// that was read and then used in a sum is printed anew: the supply error for 3,3 says 3.3 V.
TEST(CliRealParts, RefuseEveryBadValue) {
    // Stands between the quoted value and the reason, so its leading space and its colon and space
    // are part of the expected text. "\"0\"" + notPercent + positive gives: "0" is not a
    // percentage: it must be greater than zero.
    const std::string notPercent = " is not a percentage: ";
    const std::string positive = "it must be greater than zero";
    // 100 itself is refused, not just what lies above it. The limit belongs to the tolerances of
    // parts, supply, reference and load; --within takes 100 and more, as AnswerAtTheExactEdges
    // checks.
    const std::string below100 = "a tolerance must be less than 100%";
    // The answer to text that does not read as a percentage at all, such as nan or 5x, as against
    // a number that is out of range.
    const std::string writePercent = "write a number of percent such as 1, 0.5 or 5%";
    // ZEL_TEST_DATA must expand to a string literal, because it is joined to the file name by the
    // compiler. The rows that use this stock with --within expect a refusal, since a stock states
    // no tolerance to work out a worst case from.
    const std::string stock = ZEL_TEST_DATA "/stock.txt";
    const struct {
        Args args;
        // Just the sentence itself: the loop adds the program's name before it, and the line break
        // and the pointer to --help after it.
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
        // The pair tools' own inputs.
        {{"--regulator", "0.8", "3.3"},
         "a regulator's output must be above its reference: VOUT \"0.8\" is not more than VREF "
         "\"3.3\""},
        {{"--regulator", "3.3", "3.3"},
         "a regulator's output must be above its reference: VOUT \"3.3\" is not more than VREF "
         "\"3.3\""},
        {{"--regulator", "3.3", "0.8", "--pin-current", "-1u"},
         "\"-1u\" is not a current: a current cannot be negative"},
        {{"--regulator", "3.3", "0.8", "--pin-current", "2u..1u"},
         "the range \"2u..1u\" is written backwards: LOW..HIGH"},
        {{"--regulator", "3.3", "0.8", "--pin-current", "abc"},
         "\"abc\" is not a current: write a number of amperes such as 0.001, 1m, 50u or 10 mA"},
        {{"--regulator", "3.3", "0.8", "--pin-current", "5u", "--current", "1u..5u"},
         "no current can lie in \"1u..5u\": more than the pin's current flows through R1"},
        {{"--regulator", "3.3", "0.8", "--adjust-pin", "--current", "0..0"},
         "no current can lie in \"0..0\": more than zero flows through R1"},
        {{"--regulator", "3.3", "0.8", "--vin-tolerance", "1"},
         "'--vin-tolerance' does not go with '--regulator'"},
        {{"--regulator", "3.3", "0.8", "--vref-tolerance", "100"},
         "\"100\"" + notPercent + below100},
        {{"--divider", "12", "5", "--current", "0..0"},
         "no current can lie in \"0..0\": a divider draws more than zero"},
        {{"--divider", "12", "5", "--current", "1m"},
         "write the range of currents as LOW..HIGH, such as 10u..1m, not \"1m\""},
        {{"--divider", "12", "5", "--current", "2m..1m"},
         "the range \"2m..1m\" is written backwards: LOW..HIGH"},
        {{"--gain", "1"},
         "a non-inverting gain must be above 1, not \"1\"; an inverting one may be any above 0"},
        {{"--gain", "0", "--inverting"}, "\"0\" is not a gain: it must be greater than zero"},
        {{"--gain", "x"}, "\"x\" is not a gain: write a number such as 47, 2.5 or 10x"},
        {{"--gain", "10", "--load", "1k"}, "'--load' does not go with '--gain'"},
        {{"--gain", "10", "--current", "1m..2m"}, "'--current' does not go with '--gain'"},
        {{"--gain", "10", "--parts", "4"}, "each position of a pair is 1 or 2 parts, not 4"},
        {{"--divider", "12", "5", "--tempco", "50"},
         "'--tempco' needs the range of temperatures, --temperature LOW..HIGH in \u00b0C"},
        {{"--combine", "1k", "--temperature", "0..50"},
         "'--temperature' needs the parts' temperature coefficient, --tempco PPM"},
        {{"--divider", "12", "5", "--tempco", "50", "--temperature", "85..-40"},
         "the range \"85..-40\" is written backwards: LOW..HIGH"},
        {{"--divider", "12", "5", "--tempco", "-5", "--temperature", "0..50"},
         "\"-5\" is not a temperature coefficient: write how far a part may drift either way, "
         "zero or more"},
        {{"--gain", "3", "--tempco", "10000", "--temperature", "-273.15..200"},
         "a drift of \"10000\" over \"-273.15..200\" reaches all of a part's value"},
        {{"--divider", "12", "5", "--tempco", "1", "--temperature", "-300..0"},
         "\"-300\" is not a temperature: it is below absolute zero, -273.15 \u00b0C"},
        {{"--divider", "12", "5", "--tempco", "1", "--temperature", "50"},
         "write the range of temperatures as LOW..HIGH in \u00b0C, such as -40..85, not \"50\""},
        {{"--divider", "12", "5", "--load-tolerance", "5"},
         "'--load-tolerance' needs the load, --load OHMS"},
        {{"--divider", "12", "5", "--load", "10k", "--load-tolerance", "100"},
         "\"100\"" + notPercent + below100},
        {{"--divider", "12", "5", "--exclude", "4k7x"},
         "\"4k7x\" is not a resistance: write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, "
         "optionally followed by \u2126 or ohm"},
        {{"--led", "5", "2", "20mA", "--exclude", ","},
         "no value to leave out: list them as 4k7,10k or \"4k7 10k\""},
        {{"--combine", "1k", "--series", "E3", "--range", "1k..1k", "--exclude", "1k"},
         "every part is left out: no part is left"},
        {{"--regulator", "3.3", "0.8", "--stock", stock, "--within", "1"},
         "'--within' needs the parts' tolerance: a stock and E3 state none, give it with "
         "--tolerance"},
        {{"--combine", "1k", "--load", "5"}, "'--load' does not go with '--combine'"},
        {{"--combine", "1k", "--top", "3"}, "'--top' does not go with '--combine'"},
        {{"--combine", "1k", "--within", "3"}, "'--within' does not go with '--combine'"},
        {{"--led", "5", "2", "20mA", "--tolerance", "5"}, "'--tolerance' does not go with '--led'"},
        {{"--divider", "12", "5", "--every"}, "'--every' does not go with '--divider'"},
        {{"--divider", "12", "5", "--count", "2"}, "'--count' does not go with '--divider'"},
        {{"--eval", "1k", "--vin-tolerance", "1"}, "'--vin-tolerance' does not go with '--eval'"},
        {{"--eval", "1k", "--series", "E12"}, "'--series' does not go with '--eval'"},
        {{"--nearest", "1k", "--tolerance", "5"}, "'--tolerance' does not go with '--nearest'"},
        {{"--tolerance", "5"},
         "'--tolerance' goes with --combine or --divider or --regulator or --gain or --eval"},
    };
    for (const auto& c : cases) {
        // The rows share the same EXPECT lines, and a failed EXPECT lets the loop go on, so the
        // arguments in the trace are what tells which row failed.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = runProcess(ZELCALC_CLI, c.args);
        EXPECT_EQ(r.status, 2);
        // A refused command must leave standard output empty, so that a script reading it cannot
        // take half an answer for a result.
        EXPECT_EQ(r.out, "");
        // Equality, not a search for the message: a second complaint, or a missing pointer to
        // --help, fails the row as well.
        EXPECT_EQ(r.err, "zelcalc-cli: " + c.message + "\n" + kTryHelp);
    }
}

// The pair the divider gives for a regulator's feedback node: the node spreads -2.49 % ..
// +3.56 %, the regulator's output the other way, -3.46 % .. +2.53 %.
TEST(CliRealParts, ARegulatorsOutputSpreadsTheOtherWayFromItsFeedbackNode) {
    // With no --tolerance given, the 1 % of E96 is used for the parts; the 1.5 % is the supply's
    // alone.
    const auto node =
        runProcess(ZELCALC_CLI, {"--divider", "3.3", "0.8", "--series", "E96", "--vin-tolerance",
                                 "1.5", "--top", "1"});
    // The columns are rank, R1, R2, output, its error, lowest and highest output. The output is
    // 3.3 × 1150 / 4720 = 0.804025. The lowest takes the supply and R2 low and R1 high: 3.3 ×
    // 0.985 × 1138.5 / 4744.2 = 0.780046.
    EXPECT_EQ(node.out, "1\t3570\t1150\t0.804025\t+0.5032%\t0.780046\t0.828494\n");
    // The same two voltages and the same spread of 1.5 %, now on the reference, have to lead to
    // the same pair, 3570 over 1150.
    const auto output =
        runProcess(ZELCALC_CLI, {"--regulator", "3.3", "0.8", "--series", "E96",
                                 "--vref-tolerance", "1.5", "--top", "1"});
    EXPECT_EQ(output.status, 0);
    // Here the output is 0.8 × (1 + 3570 / 1150) = 3.28348. The lowest takes R1 low and R2 high,
    // the opposite corner of the parts from the divider's: 0.788 × (1 + 3534.3 / 1161.5) =
    // 3.18579.
    EXPECT_EQ(output.out, "1\t3570\t1150\t3.28348\t-0.5007%\t3.18579\t3.38365\n");
    EXPECT_EQ(output.err, "");
}

TEST(CliRealParts, WithinThatNoPairMeetsShowsTheClosestWithStatusOne) {
    // E12 parts count as 10 % here, so the best pair can already fall to 12 × 2970 / 8140 =
    // 4.37838 V, 12.4 % under the target and far outside the 5 % asked for. The second pair stays
    // closer at its top, +10.4 % against +10.8 %, but falls 12.9 % at its bottom, and the larger
    // of the two deviations is what counts.
    const auto r = runProcess(
        ZELCALC_CLI, {"--divider", "12", "5", "--series", "E12", "--within", "5", "--top", "2"});
    // Status 1 sets an unmet bound apart from a usage error, which is 2 and prints no rows.
    EXPECT_EQ(r.status, 1);
    // One row an output: 47k over 33k, 4700 over 3300 again, is left out.
    EXPECT_EQ(r.out, "1\t4700\t3300\t4.95\t-1.0000%\t4.37838\t5.54198\n"
                     "2\t5600\t3900\t4.92632\t-1.4737%\t4.35574\t5.51768\n");
    // The command itself was well formed, so the message stands alone, without kTryHelp.
    EXPECT_EQ(r.err, "zelcalc-cli: no pair keeps the worst case within \u00b15% of 5 V; the "
                     "closest in the worst case is shown\n");
}

// Inputs at the exact edges of the divider search and the LED choice, where the doubles hand the
// decision to the exact judge: a bound met or missed by one unit in the 18th decimal, ties of
// the worst case broken by the smaller sum, and --within of 100 % or more (a bound that holds
// below for every pair, and still bounds from above).
TEST(CliRealParts, AnswerAtTheExactEdges) {
    // Has to outlive the loop below, because the rows hand the paths of its files to the program.
    zel::test::TempDir dir;
    // Two values give four pairs and three different ratios. From 3 V the outputs can just be 1,
    // 1.5 or 2 V, so the winner of a row can be checked by hand.
    const std::string kilo = dir.file("kilo.txt", "1000\n2000\n");
    // Chosen for the tie: against 4.25 V at 20 %, 1 over 1 reaches up to 6 V and 2 over 1 down to
    // 2.5 V, both 1.75 V away. The sums 2 and 3 then decide the order.
    const std::string ohms = dir.file("ohms.txt", "1\n2\n");
    // The long form, printed when --top is not given. Both the parts and the supply move by 1 %:
    // the highest output is 3.03 × 1010 / 2990 = 1.02351 V, the lowest 0.976844 V. The lower end
    // is the farther one from 1.01 V, so it decides whether --within is met.
    const std::string pair2k1k = "R1\t2000\t2k\nR2\t1000\t1k\nVout\t1\t-0.9901%\n"
                                 "Vout min\t0.976844\t-3.2828%\nVout max\t1.02351\t+1.3378%\n"
                                 "Current\t0.001\nPower R1\t0.002\t1/16 W\n"
                                 "Power R2\t0.001\t1/16 W\n";
    // The supply is exact here and the parts move by 1 %, so the lowest output is 3 × 1980 / 2990
    // = 1.98662 V. Both ends lie above 1.9 V, and the upper one decides.
    const std::string pair1k2k = "R1\t1000\t1k\nR2\t2000\t2k\nVout\t2\t+5.2632%\n"
                                 "Vout min\t1.98662\t+4.5591%\nVout max\t2.01329\t+5.9626%\n"
                                 "Current\t0.001\nPower R1\t0.001\t1/16 W\n"
                                 "Power R2\t0.002\t1/16 W\n";
    // Shared by the rows whose bound is met with room to spare. It is the text that
    // AnswerTheExamples expects without --within, so a bound that is met adds nothing to the
    // answer.
    const std::string e12 = "R1\t4700\t4.7k\nR2\t3300\t3.3k\nVout\t4.95\t-1.0000%\n"
                            "Vout min\t4.37838\t-12.4324%\nVout max\t5.54198\t+10.8397%\n"
                            "Current\t0.0015\nPower R1\t0.010575\t1/16 W\n"
                            "Power R2\t0.007425\t1/16 W\n";
    // First half of the status 1 message; a row puts the bound and the target between this and
    // shown. The bound must come back with the digits it was given, not rounded to six figures
    // like the results.
    const std::string closest = "zelcalc-cli: no pair keeps the worst case within \u00b1";
    const std::string shown = "; the closest in the worst case is shown\n";
    // Ends in an option without its value, which with() supplies. The two bounds tried differ by
    // one unit in the 18th decimal, while neighbouring doubles near 3.28 are about 4.4e-16 apart.
    // Both bounds become the same double, so arithmetic in double alone cannot give the two rows
    // their different statuses.
    const Args vinOnePercent = {"--divider", "3",           "1.01", "--stock",
                                kilo,        "--tolerance", "1",    "--vin-tolerance",
                                "1",         "--within"};
    const Args oneNine = {"--divider", "3", "1.9", "--stock", kilo, "--tolerance", "1", "--within"};
    // Takes the list by value, so that the shared prefix stays without a last value and can serve
    // two rows.
    const auto with = [](Args args, const std::string& last) {
        args.push_back(last);
        return args;
    };
    const struct {
        Args args;
        int status;
        // Both are whole texts, program name and line breaks included; the loop adds nothing to
        // them.
        std::string out, err;
    } cases[] = {
        // Vout min is 2.97 × 990 / 3010 V, 3.28278675043584092…% below 1.01 V.
        {with(vinOnePercent, "3.282786750435840926"), 1, pair2k1k,
         closest + "3.282786750435840926% of 1.01 V" + shown},
        {with(vinOnePercent, "3.282786750435840927"), 0, pair2k1k, ""},
        // Vout max is 3 × 2020 / 3010 V, 5.96258087078160517…% above 1.9 V.
        {with(oneNine, "5.962580870781605175"), 1, pair1k2k,
         closest + "5.962580870781605175% of 1.9 V" + shown},
        {with(oneNine, "5.962580870781605176"), 0, pair1k2k, ""},
        // None within: 1 : 1 and 2 : 1 both reach 1.75 V from 4.25 V at worst; the smaller sum
        // first; 2 : 2 is 1 : 1's output again, so 1 : 2 comes third.
        {{"--divider", "10", "4.25", "--stock", ohms, "--tolerance", "20", "--within", "1", "--top",
          "3"},
         1,
         "1\t1\t1\t5\t+17.6471%\t4\t6\n2\t2\t1\t3.33333\t-21.5686%\t2.5\t4.28571\n"
         "3\t1\t2\t6.66667\t+56.8627%\t5.71429\t7.5\n",
         closest + "1% of 4.25 V" + shown},
        // Above 100 %: accepted, and any abbreviation of the option; the bound still holds above
        // (Vout max 1.01338 V is 102.68 % above 0.5 V).
        {{"--divider", "12", "5", "--series", "E12", "--within", "150"}, 0, e12, ""},
        {{"--divider", "12", "5", "--series", "E12", "--w", "150"}, 0, e12, ""},
        {{"--divider", "12", "5", "--series", "E12", "--wi", "1000000000"}, 0, e12, ""},
        {{"--divider", "12", "5", "--series", "E12", "--within", "100"}, 0, e12, ""},
        {{"--divider", "3", "0.5", "--stock", kilo, "--tolerance", "1", "--within", "102", "--top",
          "1"},
         1,
         "1\t2000\t1000\t1\t+100.0000%\t0.986711\t1.01338\n",
         closest + "102% of 0.5 V" + shown},
        {{"--divider", "3", "0.5", "--stock", kilo, "--tolerance", "1", "--within", "103", "--top",
          "1"},
         0,
         "1\t2000\t1000\t1\t+100.0000%\t0.986711\t1.01338\n",
         ""},
        // 2 V over 20 mA is 100 ohms exactly: that part, not the next.
        {{"--led", "5", "3", "20mA", "--range", "10..1k", "--series", "E12"},
         0,
         "Resistor\t100\t100\nCurrent\t0.02\t+0.0000%\nPower\t0.04\t1/10 W\n",
         ""},
        // Just above 1.00 and 2.00 × 10^k: the smallest part above, not the one after it.
        {{"--led", "6.010000000000000001", "2", "0.01", "--count", "3", "--series", "E96"},
         0,
         "Resistor\t1.02\t1.02\nCurrent\t0.00980392\t-1.9608%\nPower\t0.0000980392\t1/16 W\n",
         ""},
        {{"--led", "2.02000000000000000001", "2", "0.001", "--series", "E96"},
         0,
         "Resistor\t20.5\t20.5\nCurrent\t0.00097561\t-2.4390%\nPower\t0.0000195122\t1/16 W\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = runProcess(ZELCALC_CLI, c.args);
        // Two neighbouring rows at an exact edge expect the same standard output, so the status
        // and standard error are what shows on which side of the bound the decision fell.
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// Above 2.5 W a part is a power resistor; where six figures of the power read 2.5, the line
// says "more than", so that it does not contradict itself. A stock of one 1 Ω part makes the
// power the square of what the LED leaves over.
TEST(CliRealParts, APowerJustAboveTheLastRatingSaysMoreThan) {
    const TempDir dir;
    // The LED leaves 1.58 to 1.6 V at 2 A, which asks for about 0.8 ohms, so the 1 ohm part is
    // large enough in each row. For 3.6 V the power is 1.6 × 1.6 / 1 = 2.56 W.
    const std::string one = dir.file("one.txt", "1\n");
    const struct {
        const char* supply;
        // The last line of the output with its label. The ratings expected in these tests fit a
        // part rated for at least twice its power: 2.49999999 W doubled is 4.99999998 W and still
        // fits 5 W, the next row up does not. That is why the edge lies at 2.5 W.
        const char* power;
    } cases[] = {
        {"3.5811389", "Power\t2.5\tmore than 2.5 W: a power resistor\n"}, // 2.50000021 W
        {"3.58113883", "Power\t2.5\t5 W\n"},                              // 2.49999999 W
        {"3.6", "Power\t2.56\tover 2.5 W: a power resistor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supply);
        const auto r = runProcess(ZELCALC_CLI, {"--led", c.supply, "2", "2", "--stock", one});
        // Prints the program's own complaint on failure, which says more than the status alone.
        EXPECT_EQ(r.status, 0) << r.err;
        // The lines before the power change with the supply and are not what is tested, so just
        // the end is compared.
        EXPECT_TRUE(r.out.ends_with(c.power)) << r.out;
    }
}

// Whatever a search throws is one line and a status, never an abort.
TEST(CliRealParts, AnyWithinEndsInAStatusAndAtMostOneLine) {
    // The full name and an abbreviation of it, since both have to be recognised as the same option
    // before the value is read.
    for (const char* option : {"--within", "--wi"}) {
        const auto r =
            runProcess(ZELCALC_CLI, {"--divider", "12", "5", "--series", "E12", option, "150"});
        // An exception that nobody catches ends a C++ program through std::terminate, which by
        // default aborts. The statuses allowed here are the program's own: 0 for an answer, 1 for
        // a bound not met and 2 for a usage error.
        EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status;
        // Counts line breaks, so an empty standard error passes too, as it must when the bound is
        // met.
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The examples, as the manual shows them.
TEST(CliRealParts, AnswerTheExamples) {
    const struct {
        Args args;
        // The whole of standard output, tabs included. In the loaded example R2 and the load
        // together make 1200 × 10000 / 11200 = 1071.43 ohms, so the output is 12 × 1071.43 /
        // 2571.43 = 5 V. Without the load it is 12 × 1200 / 2700 = 5.33333 V, the open figure.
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
    // In each row the comma spelling comes first and the point spelling second; the loop relies on
    // that order. Apart from the decimal sign the two must be the same command. The comma stays
    // part of the number inside a range too, as in 1,5k..2,4k.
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
        // No answer is written down in this test: the run with points is the reference for the run
        // with commas.
        const auto a = runProcess(ZELCALC_CLI, comma), b = runProcess(ZELCALC_CLI, point);
        EXPECT_EQ(a.status, 0);
        // Without this, two runs that both print nothing would count as equal and pass.
        EXPECT_NE(a.out, "");
        EXPECT_EQ(a.out, b.out);
        // A comma is read without remark: no warning or hint may appear on standard error.
        EXPECT_EQ(a.err, "");
    }
}

} // namespace
