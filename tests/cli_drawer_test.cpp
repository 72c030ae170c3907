// SPDX-License-Identifier: MIT
// The drawer on the command line: counts that every search keeps to and says when they
// limited it, inventory files and parts lists, and what a bad one gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"

namespace {

using zel::test::cli;
using zel::test::TempDir;
using Args = std::vector<std::string>;

const std::string kExamples = std::string(ZEL_SOURCE_DIR) + "/examples/";

TEST(CliDrawer, EverySearchKeepsToTheCountsAndSaysWhatTheyRuledOut) {
    const TempDir dir;
    const struct {
        std::string stock;
        Args args;
        std::string out;
    } cases[] = {
        // Without counts, as before: the same 1k three times.
        {"1k\n2k\n",
         {"--combine", "3k", "--parts", "3"},
         "1\t2k\t2000\t2k\t-33.3333%\n2\t1k + 2k\t3000\t3k\t+0.0000%\n"},
        {"1k 1\n2k 1\n", {"--combine", "2k", "--parts", "3"}, "1\t2k\t2000\t2k\t+0.0000%\n"},
        {"1k 1\n3k 1\n",
         {"--combine", "2k", "--parts", "3"},
         "1\t3k\t3000\t3k\t+50.0000%\n2\t1k | 3k\t750\t750\t-62.5000%\n"
         "Limited\t1k + 1k\t2000\t2k\t+0.0000%\tneeds 2 of 1k, 1 held\n"},
        // Counts add up: two lines of one 1k are two.
        {"1k 1\n3k 1\n1k 1\n",
         {"--combine", "2k"},
         "1\t3k\t3000\t3k\t+50.0000%\n"
         "2\t1k + 1k\t2000\t2k\t+0.0000%\n"},
        // Out of stock is no part at all.
        {"1k 0\n2k 1\n3k\n", {"--combine", "1k", "--parts", "1"}, "1\t2k\t2000\t2k\t+100.0000%\n"},
        {"10k 1\n22k 1\n",
         {"--divider", "10", "5", "--top", "2"},
         "1\t10000\t22000\t6.875\t+37.5000%\n2\t22000\t10000\t3.125\t-37.5000%\n"
         "Limited\t10000\t10000\t5\t+0.0000%\tneeds 2 of 10k, 1 held\n"},
        {"10k 2\n22k 1\n",
         {"--divider", "10", "5", "--top", "1"},
         "1\t10000\t10000\t5\t+0.0000%\n"},
        {"1k 0\n680 1\n2k\n",
         {"--led", "5", "2", "5mA"},
         "Resistor\t680\t680\nCurrent\t0.00441176\t-11.7647%\nPower\t0.0132353\t1/16 W\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        Args args = c.args;
        args.insert(args.end(), {"--stock", dir.file("s" + std::to_string(n++) + ".txt", c.stock)});
        SCOPED_TRACE(testing::PrintToString(args));
        const auto r = cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    const auto one = cli({"--divider", "10", "5", "--stock", dir.file("one.txt", "10k 1\n")});
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(one.err, "zelcalc-cli: the stock holds one part, 10000 ohms: a divider needs two\n"
                       "Try 'zelcalc-cli --help' for more information.\n");
}

// Every sample reads, in every notation it holds; a table's rows that are no resistor are
// skipped with one line.
TEST(CliDrawer, ReadsTheSamplesOfEveryForm) {
    const struct {
        std::string file;
        std::string out, err;
    } cases[] = {
        {"counted.txt", "1\t1k\t1000\t1k\t+0.0000%\n", ""},
        {"inventory.csv", "1\t1k\t1000\t1k\t+0.0000%\n",
         "zelcalc-cli: 'inventory.csv': 1 row is no resistor, skipped: row 4\n"},
        {"board.csv", "1\t100\t100\t100\t-90.0000%\n",
         "zelcalc-cli: 'board.csv': 2 rows are no resistor, skipped: rows 5 and 6\n"},
        {"kicad.tsv", "1\t680\t680\t680\t-32.0000%\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto r = zel::test::runProcess("/bin/sh", {"-c", "cd \"$0\" && exec \"$@\"",
                                                         kExamples, ZELCALC_CLI, "--combine", "1k",
                                                         "--parts", "1", "--stock", c.file});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(CliDrawer, ChecksAPartsListAgainstTheDrawerSharedDownTheList) {
    const TempDir dir;
    const std::string drawer = dir.file("drawer.txt", "1k 3\n2k 2\n4k7 1\n");
    // The first 3k takes 1k + 2k; the second the other pair; the third finds one 1k left.
    const std::string list = dir.file("list.csv", "References,Value,Quantity\n"
                                                  "R1,4k7,1\nR2,3k,1\nR3,3k,1\nR4,3k,1\n"
                                                  "C1,100nF,1\nR5,1k,1\n");
    const auto r = cli({"--bom", list, "--stock", drawer});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "4.7k\t1\tin stock\t0 left\n"
                     "3k\t1\tnetwork\t1k + 2k\t3000\t+0.0000%\n"
                     "3k\t1\tnetwork\t1k + 2k\t3000\t+0.0000%\n"
                     "3k\t1\tmissing\t1k\t1000\t-66.6667%\n"
                     "1k\t1\tin stock\t0 left\n"
                     "Summary\t5 values\t2 in stock\t2 from networks\t1 missing\n");
    EXPECT_EQ(r.err, "zelcalc-cli: '" + list + "': 1 row is no resistor, skipped: row 6\n");
    // A quantity takes as many networks; part of it may come from the value itself; --within
    // and the list's tolerance decide what is near enough.
    const std::string tsv = dir.file("list.tsv", "Value\tQty\tTolerance\n"
                                                 "2k\t3\t\n"
                                                 "5.6k\t1\t10%\n");
    const auto q = cli({"--bom", tsv, "--stock", drawer});
    EXPECT_EQ(q.status, 0) << q.err;
    EXPECT_EQ(q.out, "2k\t3\tnetwork\t1k + 1k\t2000\t+0.0000%\t2 in stock\n"
                     "5.6k\t1\tnetwork\t1k + 4.7k\t5700\t+1.7857%\n"
                     "Summary\t2 values\t0 in stock\t2 from networks\t0 missing\n");
    // Without the list's 10 %, 1 % is too far: missing, with what there is for information.
    const auto strict = cli({"--bom", tsv, "--stock", drawer, "--within", "1"});
    EXPECT_EQ(strict.status, 1) << strict.err;
    EXPECT_EQ(strict.out, "2k\t3\tnetwork\t1k + 1k\t2000\t+0.0000%\t2 in stock\n"
                          "5.6k\t1\tmissing\t1k + 4.7k\t5700\t+1.7857%\n"
                          "Summary\t2 values\t0 in stock\t1 from networks\t1 missing\n");
}

// What a file cannot be: one line that names it and the row, status 2, nothing on standard
// output, for every tool that reads one.
TEST(CliDrawer, ABadFileIsOneLineNamingTheFileAndRow) {
    const TempDir dir;
    const std::string good = dir.file("good.txt", "1k\n");
    const struct {
        std::string name, text, err;
    } cases[] = {
        {"novalue.csv", "Reference,Part,Qty\nR1,4k7,1\n",
         "row 1: the header names no value column: one of Value, Resistance or Comment is "
         "needed"},
        {"half.csv", "Value,Qty\n4k7,2\n1k,1.5\n",
         "row 3: the count \"1.5\" is not a whole number"},
        {"negative.txt", "4k7 2\n1k -1\n", "line 2: the count \"-1\" is negative"},
        {"binary.bin",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "line 1: holds a zero byte: it is no text, not a list of parts"},
        {"long.txt", std::string(16 << 20, '1') + "\n",
         "is larger than 16 MiB, more than a stock of parts can be"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name, c.text);
        for (const Args& args :
             {Args{"--combine", "1k", "--stock", path},
              Args{"--divider", "5", "1", "--stock", path},
              Args{"--led", "5", "2", "5mA", "--stock", path}, Args{"--bom", path, "--stock", good},
              Args{"--bom", good, "--stock", path}}) {
            SCOPED_TRACE(testing::PrintToString(args));
            const auto r = cli(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "zelcalc-cli: '" + path + "' " + c.err + "\n");
        }
    }
    // A table with no resistor at all is refused as an empty stock is, after the note.
    const std::string caps = dir.file("caps.csv", "Value;Qty\n100nF;3\n10uF;1\n");
    const auto noResistor = cli({"--combine", "1k", "--stock", caps});
    EXPECT_EQ(noResistor.status, 2);
    EXPECT_EQ(noResistor.err, "zelcalc-cli: '" + caps +
                                  "': 2 rows are no resistor, skipped: rows 2 and 3\n"
                                  "zelcalc-cli: '" +
                                  caps + "' lists no resistor in its value column\n");
    const auto folder = cli({"--bom", dir.path(), "--stock", good});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "zelcalc-cli: cannot read '" + dir.path() + "': Is a directory\n");
    const auto none = cli({"--bom", good});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err,
              zel::test::usageError("'--bom' needs the drawer to check against: '--stock FILE'"));
}

} // namespace
