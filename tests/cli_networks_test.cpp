// SPDX-License-Identifier: MIT
// The built zelcalc-cli's --combine and --divider: the table of networks.txt, every refusal, and
// the stock file as users write it and get it wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "network_tables.h"
#include "temp_dir.h"
#include "zel/cli/networks.h"

namespace {

using zel::test::TempDir;
using Args = std::vector<std::string>;

using zel::test::cli;

const std::string kTryHelp = "Try 'zelcalc-cli --help' for more information.\n";

// The rows are complete command lines with their exact output, and they must succeed without a
// message. A command that is refused belongs in the tests below.
TEST(CliCombineAndDivider, AnswerTheTable) {
    for (const auto& c : zel::test::loadCommandCases("networks.txt")) {
        SCOPED_TRACE(c.where);
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// Status 2, nothing on stdout, and the message with the pointer to --help.
void expectUsageError(const Args& args, const std::string& message) {
    // The trace names the arguments in a failure, which would otherwise point at this helper and
    // not say which case it was.
    SCOPED_TRACE(testing::PrintToString(args));
    const auto r = cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, zel::test::usageError(message));
}

// What is wrong with a stock's text is the file's fault: one line, no hint at the options.
void expectStockRefused(const Args& args, const std::string& message) {
    // Compares the whole of stderr, so a --help hint added after the message would fail here,
    // while expectUsageError() demands it.
    SCOPED_TRACE(testing::PrintToString(args));
    const auto r = cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zelcalc-cli: " + message + "\n");
}

TEST(CliCombineAndDivider, RefuseWhatTheyCannotSearch) {
    // The common end of the message for a bad resistance; the cases put the quoted text in front,
    // which for a range is the bad end alone.
    const std::string notResistance =
        " is not a resistance: write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, "
        "optionally followed by \u2126 or ohm";
    // Some limits in numbers: 1L..1T spans 15 decades, and 15 * 192 + 1 = 2881 values of E192 are
    // over 2000. In 1L..100T the E3 value 0.0022 makes 0.0001 the finest place, and 100T in units
    // of that is 10^18, a number of 19 digits. VOUT equal to VIN is refused like one above it. E6
    // has 1.0 and 1.5 but nothing from 1.1 to 1.4.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"--combine", "9k", "--parts", "0"},
         "the value of '--parts' must be 1, 2, 3 or 4, not \"0\""},
        {{"--combine", "9k", "--parts", "5"},
         "the value of '--parts' must be 1, 2, 3 or 4, not \"5\""},
        {{"--combine", "9k", "--parts", "three"},
         "the value of '--parts' must be 1, 2, 3 or 4, not \"three\""},
        {{"--combine", "4x7"}, "\"4x7\"" + notResistance},
        {{"--combine", "9k", "--range", "10-1M"},
         "\"10-1M\" is not a range: write MIN..MAX with two resistances, such as 10..1M"},
        {{"--combine", "9k", "--range", "1x..10"}, "\"1x\"" + notResistance},
        {{"--combine", "9k", "--range", "1M..10"},
         "the range 1M..10 is empty: its MIN is greater than its MAX"},
        {{"--combine", "9k", "--range", "1.1..1.4", "--series", "E6"},
         "there is no value of E6 in the range 1.1..1.4"},
        {{"--divider", "5", "1", "--range", "1.1..1.4", "--series", "E6"},
         "there is no value of E6 in the range 1.1..1.4"},
        {{"--combine", "1k", "--series", "E192", "--range", "1L..1T", "--parts", "3"},
         "there are more than 2000 values of E192 in the range 1L..1T; a search of 3 or 4 parts "
         "takes at most 2000 parts"},
        {{"--combine", "1k", "--series", "E3", "--range", "1L..100T", "--parts", "2"},
         "the parts 0.001 to 100000000000000 need 19 digits as whole numbers of the finest "
         "decimal place among them, more than the 18 the search works with"},
        {{"--divider", "3.3", "5"},
         "a divider's output must be below its input: VOUT \"5\" is not less than VIN \"3.3\""},
        {{"--divider", "5", "5 V"},
         "a divider's output must be below its input: VOUT \"5 V\" is not less than VIN \"5\""},
        {{"--divider", "0", "1"}, "\"0\" is not a voltage: a voltage must be greater than zero"},
        {{"--divider", "5", "-1"}, "\"-1\" is not a voltage: a voltage must be greater than zero"},
        {{"--divider", "5", "3.3v"},
         "\"3.3v\" is not a voltage: write a number of volts such as 3.3, 0.8 or 1.2e-1, "
         "optionally followed by V"},
        {{"--divider", "1e400", "1"},
         "\"1e400\" is not a voltage: it is outside the range this program works in, about "
         "4.9e-324 to 1.79e308 volts"},
        {{"--divider", "5"}, "option '--divider' needs two values, VIN and VOUT"},
        {{"--divider", "5", "1", "--parts", "3"}, "'--parts' does not go with '--divider'"},
        {{"--combine", "1k", "--divider", "5", "1"}, "'--divider' does not go with '--combine'"},
        {{"--combine", "1k", "--stock", "parts.txt", "--series", "E6"},
         "'--stock' does not go with '--series'"},
        {{"--divider", "5", "1", "--range", "1..10", "--stock", "parts.txt"},
         "'--stock' does not go with '--range'"},
    };
    // The cases that name parts.txt expect the clash of options as the answer, not a file that
    // cannot be read, so the options have to be checked before the stock is opened.
    for (const auto& c : cases)
        expectUsageError(c.args, c.message);
}

TEST(CliCombineAndDivider, SayWhatIsWrongWithTheStock) {
    const TempDir dir;
    const std::string missing = dir.path() + "/missing.txt";
    // The stock's path comes last in both lists, since args.back() is used below to build the
    // expected message and to choose between the two reasons.
    for (const Args& args : {Args{"--combine", "1k", "--stock", missing},
                             Args{"--divider", "5", "1", "--stock", dir.path()}}) {
        const auto r = cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::string path = args.back();
        EXPECT_EQ(r.err,
                  "zelcalc-cli: cannot read '" + path + "': " +
                      (path == missing ? "No such file or directory\n" : "Is a directory\n"));
    }

    // Comments, empty lines and lines of spaces are no parts, so this file counts as empty
    // although it has three lines.
    const std::string empty = dir.file("empty.txt", "# nothing yet\n\n   \n");
    expectStockRefused({"--combine", "1k", "--stock", empty},
                       "'" + empty + "' lists no parts: one resistance a line, such as 4.7k");
    // The first line that is not a resistance, by its number; what it holds made safe to show.
    const std::string bad = dir.file("bad.txt", "1k\n# 2k2 next\n2k2\n4x7\n\x1b[2J\xff\n");
    expectStockRefused({"--divider", "5", "1", "--stock", bad},
                       "'" + bad +
                           "' line 4: \"4x7\" is not a resistance: write a number of ohms "
                           "such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by "
                           "\u2126 or ohm");
    // Here the file's name holds an escape character too. The expected text is therefore spelled
    // out with \\e instead of using the variable, as both the path and the line must be shown
    // escaped.
    const std::string hostile = dir.file("hostile\x1b.txt", "1k\n\x1b[2J\xff\n");
    expectStockRefused({"--combine", "1k", "--stock", hostile},
                       "'" + dir.path() +
                           "/hostile\\e.txt' line 2: \"\\e[2J\\xff\" is not a "
                           "resistance: write a number of ohms such as 4700, "
                           "4.7e3, 4.7k or 4k7, optionally followed by \u2126 or "
                           "ohm");

    // 2001 different values: one too many for three or four parts, fine for one or two.
    std::string values;
    // Each value is written twice, as 1R and as 1, so the file has 4002 lines but 2001 values. The
    // limit counts different values after parsing, not lines.
    for (int ohms = 1; ohms <= 2001; ++ohms)
        values += std::to_string(ohms) + "R\n" + std::to_string(ohms) + "\n";
    const std::string many = dir.file("many.txt", values);
    expectStockRefused({"--combine", "3.5", "--stock", many, "--parts", "3"},
                       "'" + many +
                           "' lists more than 2000 different values; a search of 3 or 4 "
                           "parts takes at most 2000 parts");
    // With one part, 3 and 4 are both 0.5 away from 3.5; 4 is given, and 0.5 / 3.5 is the
    // +14.2857%. With two, 4 | 28 is 112 / 32 = 3.5 exactly, as is 7 | 7.
    const auto two = cli({"--combine", "3.5", "--stock", many, "--parts", "2"});
    EXPECT_EQ(two.status, 0) << two.err;
    // 3 and 4 are as near, and so are 4 | 28 and 7 | 7: one of each, always the same.
    EXPECT_EQ(two.out, "1\t4\t4\t4\t+14.2857%\n2\t4 | 28\t3.5\t3.5\t+0.0000%\n");

    // A file far larger than any drawer of parts is not read into memory.
    const std::string huge = dir.file("huge.txt", std::string(17 << 20, '#'));
    // The file is 17 MiB of one comment line. Had it been read, the complaint would be that it
    // lists no parts, so this message shows that the size is checked first.
    expectStockRefused({"--combine", "1k", "--stock", huge},
                       "'" + huge + "' is larger than 16 MiB, more than a stock of parts can be");
}

// An editor may begin a UTF-8 file with a byte-order mark: the file is read as the same file
// without it, by every tool that takes a stock; a mark anywhere else is no part.
TEST(CliCombineAndDivider, AStockWithAByteOrderMarkIsReadWithoutIt) {
    const TempDir dir;
    const std::string plain = dir.file("plain.txt", "4k7\n10k\n2k2\n");
    // The literal is split because a hex escape takes as many hex digits as follow: joined, the 4
    // of 4k7 would become part of \xbf. The same goes for the 1 of 10k further down.
    const std::string marked = dir.file("marked.txt", "\xef\xbb\xbf"
                                                      "4k7\n10k\n2k2\n");
    for (const Args& tool : {Args{"--combine", "3k"}, Args{"--divider", "5", "1.6"},
                             Args{"--led", "12", "2", "2mA"}}) {
        SCOPED_TRACE(tool[0]);
        Args withPlain = tool, withMarked = tool;
        withPlain.insert(withPlain.end(), {"--stock", plain});
        withMarked.insert(withMarked.end(), {"--stock", marked});
        const auto want = cli(withPlain);
        const auto got = cli(withMarked);
        // Must hold before the comparison, or two runs that both fail with empty output would pass
        // as equal.
        ASSERT_EQ(want.status, 0) << want.err;
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(got.out, want.out);
    }
    // The mark is now at the start of a line but not of the file, so it stays part of the text.
    // The message shows its three bytes as they are, unlike the \xff in the earlier test, which is
    // escaped.
    const std::string late = dir.file("late.txt", "4k7\n\xef\xbb\xbf"
                                                  "10k\n");
    const auto r = cli({"--combine", "3k", "--stock", late});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("' line 2: \"\xef\xbb\xbf"
                         "10k\" is not a resistance"),
              std::string::npos)
        << r.err;
}

// "--stock -" reads the parts from standard input, as "--batch -" reads rows; a list mode that
// reads standard input itself takes no stock.
TEST(CliCombineAndDivider, AStockFromStandardInput) {
    const TempDir dir;
    // The comment, the spaces before 7 and the CR LF line end are there to show that standard
    // input gets the same line handling as a file.
    const std::string parts = "# drawer 3\n4\n28\n  7\r\n";
    const std::string file = dir.file("drawer.txt", parts);
    // Both lists end with --stock so that the file's path or "-" can be appended as its value.
    for (const Args& args : {Args{"--combine", "3.5", "--parts", "2", "--stock"},
                             Args{"--divider", "5", "1", "--stock"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        Args fromFile = args, fromInput = args;
        fromFile.push_back(file);
        fromInput.push_back("-");
        const auto expected = cli(fromFile);
        ASSERT_EQ(expected.status, 0) << expected.err;
        // The same bytes go in through standard input, and the output must match the run on the
        // file. That run was asserted to succeed, so the comparison is between two real answers.
        const auto r = cli(fromInput, parts);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected.out);
        EXPECT_EQ(r.err, "");
    }
    // Without a file there is no quoted path: the message says "standard input" in its place and
    // numbers the lines as usual.
    const auto bad = cli({"--combine", "1k", "--stock", "-"}, "1k\n4x7\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "zelcalc-cli: standard input line 2: \"4x7\" is not a resistance: write a "
                       "number of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by "
                       "\u2126 or ohm\n");
    // The helper passes no input, so the program finds standard input empty and reports that as a
    // stock without parts.
    expectStockRefused({"--divider", "5", "1", "--stock", "-"},
                       "standard input lists no parts: one resistance a line, such as 4.7k");
    // In these commands both options would read the same standard input. They are refused as a
    // clash of options, with the hint at --help, not as a fault in the stock.
    expectUsageError({"--nearest", "-", "--stock", "-"}, "'--stock' does not go with '--nearest'");
    expectUsageError({"--decode", "-", "--stock", "-"}, "'--stock' does not go with '--decode'");
    expectUsageError({"--batch", "-", "--stock", "-"}, "'--stock' does not go with '--batch'");
}

// A search that needs more memory than the process may have says so in one line, and writes
// nothing: 2000 parts for four, or a stock as large as may be for three.
TEST(CliCombineAndDivider, ASearchBeyondTheMemoryLimitIsOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP() returns from the test, so the code after it is compiled but not run in such a
    // build.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const TempDir dir;
    std::string values;
    // 2000 different values are as many as a search of 3 or 4 parts takes, so the stock passes
    // that check and the search itself is reached.
    for (int ohms = 1; ohms <= 2000; ++ohms)
        values += std::to_string(ohms) + "R\n";
    const std::string stock = dir.file("stock.txt", values);
    std::string filled;
    // Whole copies of the list are added while they fit in the largest size allowed. The values
    // repeat, so there are still 2000 different ones, and neither the size nor the count is a
    // reason to refuse the file.
    while (filled.size() + values.size() <= zel::answers::kMaxStockBytes)
        filled += values;
    const std::string large = dir.file("large.txt", filled);
    // ulimit -v counts in KiB, so this is a little under 49 MiB of address space. The limit is set
    // in the shell and inherited through exec, which replaces the shell so that the status and
    // output are the program's own. With sh -c the first argument after the script is $0, here the
    // program's path, and the rest are $@.
    const std::string limited = "ulimit -v 50000 && exec \"$0\" \"$@\"";
    for (const Args& args : {Args{"--combine", "12345.6789", "--stock", stock, "--parts", "4"},
                             Args{"--combine", "12345.6789", "--stock", large, "--parts", "3"}}) {
        SCOPED_TRACE(args[3]);
        Args shell{"-c", limited, ZELCALC_CLI};
        shell.insert(shell.end(), args.begin(), args.end());
        const auto r = zel::test::runProcess("/bin/sh", shell);
        EXPECT_EQ(r.status, 2);
        // Results found before memory ran out must not reach stdout; a caller gets either a
        // complete answer or none.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zelcalc-cli: the search needs more memory than it may have; try it "
                         "with fewer parts\n");
    }
}

// A stock line, however long, is quoted by its start and the count of the rest.
TEST(CliCombineAndDivider, ALongStockLineIsQuotedByItsStart) {
    const TempDir dir;
    // 2 MiB, well below the 16 MiB a stock may have, so the line is refused for what it holds and
    // not for the file's size.
    const std::string line(2 << 20, '\xff');
    const std::string path = dir.file("ff.txt", "1k\n" + line + "\n");
    // The 64 bytes are counted before escaping: 64 times \xff is 256 characters in the message.
    // The rest is 2097152 - 64 = 2097088 bytes.
    std::string shown;
    for (int i = 0; i < 64; ++i)
        shown += "\\xff";
    expectStockRefused({"--combine", "1k", "--stock", path},
                       "'" + path + "' line 2: \"" + shown +
                           "\" (and 2097088 more bytes) is not a resistance: write a number of "
                           "ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by \u2126 "
                           "or ohm");
    // A range of long but valid resistances is named by its start too.
    const std::string min = "2." + std::string(2000, '0');
    // The range is cut as one text, MIN, dots and MAX together: 2002 bytes of MIN and 3 of "..1"
    // make 2005, less the 64 shown leaves 1941. MIN is still 2 whatever its zeros, greater than 1,
    // so the range is empty and not malformed.
    expectUsageError({"--combine", "1k", "--range", min + "..1", "--series", "E6"},
                     "the range " + min.substr(0, 64) + " (and " +
                         std::to_string(min.size() + 3 - 64) +
                         " more bytes) is empty: its MIN is greater than its MAX");
}

} // namespace
