// SPDX-License-Identifier: MIT
// The built zelcalc-cli as a process: options, exit codes, streaming and I/O. What a row or a
// calculation shows is tested in-process (cli_core_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "cli_process.h"
#include "golden.h"
#include "text.h"

namespace {

using zel::test::runProcess;
using Args = std::vector<std::string>;

constexpr const char* kRefusal = "Must enter exactly two known parameters!";
constexpr const char* kTwoKilohms =
    "zelcalc-cli: 2 is read in x10E3(K), 2 k\u2126; write 2R or 2ohm for ohms\n";

using zel::test::cli;
using zel::test::usageError;

std::vector<std::string> lines(const std::string& text) {
    return zel::test::linesOf(text);
}

TEST(CliSingle, PrintsTheFourQuantitiesAsTheDialogShowsThem) {
    const auto r = cli({"--volts", "12", "--resistance", "2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Volts\t12\tV\nCurrent\t6.0000\tmA\nResistance\t2\tx10E3(K)\nPower\t72.0000\tmW\n");
    EXPECT_EQ(r.err, kTwoKilohms);
}

// A plain resistance is read in kilohms, as the window's default unit has it: scripts keep
// that, and one note on standard error tells the reader, before the lines (both streams as one
// in a terminal). Not when a unit was given, the text carries its own, nothing was read, or
// the calculation was refused.
TEST(CliSingle, APlainResistanceInKilohmsIsNoted) {
    const auto note = [](const std::string& number, bool spellings = true) {
        return "zelcalc-cli: " + number + " is read in x10E3(K), " + number + " k\u2126" +
               (spellings ? "; write " + number + "R or " + number + "ohm for ohms" : "") + "\n";
    };
    const struct {
        Args args;
        int status;
        std::string err;
    } cases[] = {
        {{"--volts", "5", "--resistance", "220"}, 0, note("220")},
        {{"--resistance", " 4.7  ", "--current", "1"}, 0, note("4.7")},
        {{"--resistance", "1e3", "--power", "1"}, 0, note("1e3")},
        {{"--resistance", "-3", "--volts", "1"}, 0, note("-3")},
        {{"--resistance", "5.", "--volts", "1"}, 0, note("5.", false)}, // 5.R reads as nothing
        {{"--resistance", "220", "--resistance-unit", "x10E3(K)", "--volts", "5"}, 0, ""},
        {{"--resistance", "220", "--resistance-unit", "ohm", "--volts", "5"}, 0, ""},
        {{"--resistance", "220R", "--volts", "5"}, 0, ""},
        {{"--resistance", "4k7", "--volts", "5"}, 0, ""},
        {{"--resistance", "0", "--volts", "5", "--current", "1"}, 0, ""},
        {{"--volts", "5", "--current", "1"}, 0, ""},
        {{"--resistance", "220", "--volts", "5", "--current", "1"},
         1,
         std::string(kRefusal) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    // What it computes stays the window's: 220 kΩ.
    const auto r = cli({"--volts", "5", "--resistance", "220"});
    EXPECT_EQ(r.out, "Volts\t5\tV\nCurrent\t22.7273\t\u00B5A\nResistance\t220\tx10E3(K)\n"
                     "Power\t113.6364\t\u00B5W\n");
    const auto merged = runProcess(
        "/bin/sh", {"-c", std::string(ZELCALC_CLI) + " --volts 5 --resistance 220 2>&1"});
    EXPECT_EQ(merged.out, note("220") + r.out);
}

TEST(CliSingle, EntriesReadWholeAreEchoedAsTyped) {
    const auto r = cli({"--volts", " +1.5e1   ", "--current-unit", "uA", "--current", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Volts\t +1.5e1   \tV\nCurrent\t3\tµA\nResistance\t5.0000\tx10E6(M)\n"
                     "Power\t45.0000\tµW\n");
}

TEST(CliSingle, RefusesUnlessExactlyTwoAreKnown) {
    const Args refused[] = {
        {"--volts", "12"},
        {"--volts", "", "--current", "0"},
        {"--volts", "1", "--current", "2", "--power", "3"},
        {"--volts", "1", "--current", "2", "--resistance", "3", "--power", "4"},
        {"--volts", "1e-400", "--current", "0 mA"},
    };
    for (const Args& args : refused) {
        const auto r = cli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(kRefusal) + "\n");
    }
}

// A value written with its prefix or unit, or in resistor notation, is that quantity: the
// window's entry for it, shown as such, and with exactly the window's result for that entry,
// as --batch gives it for the same entry. --batch itself reads the window's way.
TEST(CliSingle, ValuesAsPeopleWriteThem) {
    const auto r = cli({"--volts", "5", "--resistance", "4k7"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Volts\t5\tV\nCurrent\t1.0638\tmA\nResistance\t4.7\tx10E3(K)\nPower\t5.3191\tmW\n");
    EXPECT_EQ(r.err, "");
    const struct {
        Args args;
        std::string row; // the entries and units as a --batch row
    } cases[] = {
        {{"--volts", "12V", "--current", "20 mA"}, "12\tV\t20\tmA\t\t\t\t"},
        {{"--volts", "3.3 mV", "--power", "250mW"}, "3.3\tmV\t\t\t\t\t250\tmW"},
        {{"--volts", "1kV", "--power", "2kW"}, "1\tKV\t\t\t\t\t2\tKW"},
        {{"--current", "1.5A", "--resistance", "4.7 mΩ"}, "\t\t1.5\tA\t0.0047\tx10E0\t\t"},
        {{"--current", "2 kA", "--power", "0.5W"}, "\t\t2000\tA\t\t\t0.5\tW"},
        {{"--resistance", "2M2", "--power", "250 µW"}, "\t\t\t\t2.2\tx10E6(M)\t250\tµW"},
        {{"--resistance", "470R", "--volts", "5"}, "5\tV\t\t\t470\tx10E0\t\t"},
        {{"--resistance", "4.7 kohm", "--current", "1 mA"}, "\t\t1\tmA\t4.7\tx10E3(K)\t\t"},
        {{"--resistance", "10", "--resistance-unit", "kΩ", "--volts", "1"},
         "1\tV\t\t\t10\tx10E3(K)\t\t"},
        {{"--resistance", "10", "--resistance-unit", "ohm", "--volts", "1"},
         "1\tV\t\t\t10\tx10E0\t\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto single = cli(c.args);
        EXPECT_EQ(single.status, 0) << single.err;
        const auto batch = cli({"--batch"}, c.row + "\n");
        ASSERT_EQ(batch.status, 0) << batch.out;
        const auto columns = zel::test::splitTabs(lines(batch.out)[0]);
        const auto shown = lines(single.out);
        ASSERT_EQ(shown.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(shown[i].substr(shown[i].find('\t') + 1),
                      columns[2 * i] + "\t" + columns[2 * i + 1]);
    }
    EXPECT_EQ(cli({"--batch"}, "5\tV\t\t\t4k7\t\t\t\n").out,
              "5\tV\t1.2500\tmA\t4k7\tx10E3(K)\t6.2500\tmW\n");
}

// What is not read whole is refused, status 2, with what the field reads and how to write it.
TEST(CliSingle, TextsNotReadWholeAreRefused) {
    const std::string tryHelp = "Try 'zelcalc-cli --help' for more information.\n";
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"--volts", "1,5", "--current", "1"},
         "--volts \"1,5\": the field reads 1 and leaves \",5\"; write 1.5, not 1,5"},
        {{"--volts", "12x", "--current", "1"},
         "--volts \"12x\": the field reads 12 and leaves \"x\"; write a voltage such as 12, 12V, "
         "3.3 mV or 1.5kV"},
        {{"--volts", "1", "--resistance", "4k7x"},
         "--resistance \"4k7x\": the field reads 4 and leaves \"k7x\"; write a resistance with "
         "its unit or in resistor notation, such as 470R, 4.7k, 4k7, 2M2 or 4.7 k\u2126"},
        {{"--volts", "abc", "--current", "1", "--resistance", "1"},
         "--volts \"abc\": the field reads no number; write a voltage such as 12, 12V, 3.3 mV or "
         "1.5kV"},
        {{"--volts", "1", "--resistance", "1M", "--resistance-unit", "x10E0"},
         "--resistance \"1M\" carries its own unit and does not go with '--resistance-unit'"},
        {{"--current-unit", "mA", "--current", "20mA", "--volts", "1"},
         "--current \"20mA\" carries its own unit and does not go with '--current-unit'"},
        {{"--resistance-unit", "k", "--volts", "1"},
         "unknown resistance unit \"k\"; accepted: x10E0, x10E1, x10E2, x10E3(K), x10E4, x10E5, "
         "x10E6(M) (ohm or \u2126 may stand for x10E0, kohm or k\u2126 for x10E3(K), Mohm or "
         "M\u2126 for x10E6(M))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zelcalc-cli: " + c.message + "\n" + tryHelp);
    }
}

// Command lines through the built program: status, standard output and standard error.
TEST(CliCommandLines, StatusOutputAndMessages) {
    const std::string help = cli({"--help"}).out;
    const struct {
        Args args;
        int status;
        std::string out, err;
    } cases[] = {
        {{},
         2,
         "",
         usageError(
             "no quantities given: enter exactly two of --volts, --current, --resistance and "
             "--power")},
        // --help anywhere, options after operands, "--"
        {{"--volts", "12", "--help"}, 0, help, ""},
        {{"--batch", "monday.tsv", "-h"}, 0, help, ""},
        {{"--ohms", "-h"}, 0, help, ""},
        {{"--resistance", "2", "--", "--volts", "12"},
         2,
         "",
         usageError("unexpected argument '--volts'")},
        {{"--resistance", "2", "--volts=12"},
         0,
         "Volts\t12\tV\nCurrent\t6.0000\tmA\nResistance\t2\tx10E3(K)\nPower\t72.0000\tmW\n",
         kTwoKilohms},
        // a value with its unit: the window's entry for it
        {{"--volts", "5", "--resistance", "470R"},
         0,
         "Volts\t5\tV\nCurrent\t10.6383\tmA\nResistance\t470\tx10E0\nPower\t53.1915\tmW\n",
         ""},
        {{"--volts", "12 V", "--resistance", "2"},
         0,
         "Volts\t12\tV\nCurrent\t6.0000\tmA\nResistance\t2\tx10E3(K)\nPower\t72.0000\tmW\n",
         kTwoKilohms},
        {{"--volts", "5", "--resistance", "470R", "--current", "1"},
         1,
         "",
         kRefusal + std::string("\n")},
        // kV and kW for KV and KW; the output keeps the lists' labels
        {{"--volts", "1", "--volts-unit", "kV", "--power", "2", "--power-unit", "kW"},
         0,
         "Volts\t1\tKV\nCurrent\t2.0000\tA\nResistance\t500.0000\tx10E0\nPower\t2\tKW\n",
         ""},
        // usage errors
        {{"--ohms", "5"}, 2, "", usageError("unknown option '--ohms'")},
        {{"-x"}, 2, "", usageError("unknown option '-x'")},
        // a slip: the nearest options, by their edits
        {{"--vols", "5"}, 2, "", usageError("unknown option '--vols'; did you mean '--volts'?")},
        {{"--resistence=2"},
         2,
         "",
         usageError("unknown option '--resistence=2'; did you mean '--resistance'?")},
        {{"--volts-units", "V"},
         2,
         "",
         usageError("unknown option '--volts-units'; did you mean '--volts-unit'?")},
        {{"--nearset", "4k7"},
         2,
         "",
         usageError("unknown option '--nearset'; did you mean '--nearest'?")},
        {{"--lod", "1"},
         2,
         "",
         usageError("unknown option '--lod'; did you mean '--led' or '--load'?")},
        {{"--xyz"}, 2, "", usageError("unknown option '--xyz'")},
        {{"--volts"}, 2, "", usageError("option '--volts' needs a value")},
        {{"--batch=a.tsv"}, 2, "", usageError("option '--batch' takes no value")},
        {{"--re", "1"},
         2,
         "",
         usageError("option '--re' is ambiguous: it may be --resistance, --resistance-unit, "
                    "--readable")},
        {{"--batch", "--e96"}, 2, "", usageError("'--e96' does not go with '--batch'")},
        {{"--nearest", "4k7", "--volts", "1"},
         2,
         "",
         usageError("'--volts' does not go with '--nearest'")},
        {{"--e96", "12"}, 2, "", usageError("unexpected argument '12'")},
        {{"--volts", "1\xff"}, 2, "", usageError("the value of '--volts' is not valid UTF-8")},
        // what the user gave, quoted with its control characters escaped
        {{"--volts-unit", "V\n"},
         2,
         "",
         usageError("unknown volts unit \"V\\n\"; accepted: KV, V, mV, µV (kV may stand for KV, an "
                    "ASCII 'u' for 'µ')")},
        {{"--series", "\x1b[7mE96"},
         2,
         "",
         usageError("unknown series \"\\e[7mE96\"; accepted: E3, E6, E12, E24, E48, E96, E192, in "
               "upper or lower case")},
        {{"--\x1b[2J"}, 2, "", usageError("unknown option '--\\e[2J'")},
        // a long text quoted by its start, and the count of the rest
        {{"--" + std::string(300, 'x')},
         2,
         "",
         usageError("unknown option '--" + std::string(62, 'x') + "' (and 238 more bytes)")},
        {{"--series", std::string(300, 'E')},
         2,
         "",
         usageError("unknown series \"" + std::string(64, 'E') +
               "\" (and 236 more bytes); accepted: E3, E6, E12, E24, E48, E96, E192, in upper or "
               "lower case")},
        {{"--volts", "1", "--current", "1" + std::string(299, 'x')},
         2,
         "",
         usageError("--current \"1" + std::string(63, 'x') +
               "\" (and 236 more bytes): the field reads 1 and leaves \"" + std::string(64, 'x') +
               "\" (and 235 more bytes); write a current such as 0.02, 20mA, 1.5 A or 250 µA")},
        {{"--batch", "/nonexistent/" + std::string(200, 'x')},
         2,
         "",
         "zelcalc-cli: cannot open '/nonexistent/" + std::string(51, 'x') +
             "' (and 149 more bytes): No such file or directory\n"},
        {{"--batch", "/nonexistent/\x1b[2J\u2028.tsv"},
         2,
         "",
         "zelcalc-cli: cannot open '/nonexistent/\\e[2J\\u2028.tsv': No such file or "
         "directory\n"},
    };
    for (const auto& c : cases) {
        std::string described;
        for (const auto& a : c.args)
            described += " [" + a + "]";
        SCOPED_TRACE(described);
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// Columns, not bytes: "µ" and "Ω" take one each.
TEST(CliUsage, HelpFitsEightyColumns) {
    const std::string help = cli({"--help"}).out;
    std::size_t columns = 0, lineNumber = 1;
    for (const char c : help) {
        if (c == '\n') {
            ++lineNumber;
            columns = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++columns > 80) {
            ADD_FAILURE() << "line " << lineNumber << " is wider than 80 columns";
            columns = 0;
        }
    }
}

TEST(CliUsage, HelpVersionAndTheE96List) {
    const auto help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: zelcalc-cli", 0), 0u);
    EXPECT_EQ(help.err, "");

    const auto version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zelcalc-cli (Zel Calculator) " ZEL_PROJECT_VERSION "\n");

    const auto e96 = cli({"--e96"});
    EXPECT_EQ(e96.status, 0);
    const auto values = lines(e96.out);
    ASSERT_EQ(values.size(), 96u);
    EXPECT_EQ(values[0], "1.00");
    EXPECT_EQ(values[29], "2.00");
    EXPECT_EQ(values[95], "9.76");
}

TEST(CliBatch, ShowsTheResultsTableLineByLine) {
    std::string input, expected;
    for (const auto& row : zel::test::loadGolden()) {
        input += row.enteredLine() + "\n";
        expected += row.shownLine() + "\n";
    }
    const auto r = cli({"--batch"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

// Tables may carry comments and headers; they and empty lines are copied, not faults.
TEST(CliBatch, CommentsHeadersAndEmptyLinesAreCopied) {
    const std::string input =
        "#VOLTS\tUNIT\tCURRENT\tUNIT\r\n\n# Monday\n12\tkV\t\t\t2\t\t\t\n\r\n";
    const auto r = cli({"--batch"}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "#VOLTS\tUNIT\tCURRENT\tUNIT\n\n# Monday\n"
                     "12\tKV\t6.0000\tA\t2\tx10E3(K)\t72.0000\tKW\n\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliBatch, LineEndsAndLongLines) {
    const std::string line = "12\tV\t\tA\t2\tx10E3(K)\t\tW";
    const std::string shown = "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n";
    EXPECT_EQ(cli({"--batch"}, line + "\r\n" + line).out, shown + shown); // CRLF, no final newline
    EXPECT_EQ(cli({"--batch"}, "").out, "");

    // A field far longer than the reading buffer is read by its start and echoed whole.
    const std::string longText = "12" + std::string(300000, ' ') + "volts";
    const auto r = cli({"--batch"}, longText + "\tV\t\tA\t2\tx10E3(K)\t\tW\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, longText + "\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n");
}

} // namespace

namespace {

// A string literal with its NUL bytes, without the terminator.
template <std::size_t N> std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::size_t countLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CliBatch, HostileBytesGiveOneLineOutForEachLineIn) {
    std::string binary;
    for (int c = 0; c < 256; ++c)
        if (c != '\n')
            binary += static_cast<char>(c);
    const std::string withNul = bytes("1\0\tV\t\tA\t2\tx10E3(K)\t\tW");
    const std::string given[] = {
        binary,
        withNul,
        "\xff\xfe\tV\t\tA\t2\tx10E3(K)\t\tW",     // not UTF-8
        "\xc0\xaf\tV\t\tA\t2\tx10E3(K)\t\tW",     // an overlong encoding
        "\xed\xa0\x80\tV\t\tA\t2\tx10E3(K)\t\tW", // a surrogate
        "12\tV\t\tA\t2\tx10E3(K)\t\t\xe2\x82",    // cut in the middle of a character
        std::string(7, '\t'),
        "\r",
        "",
        "12 " + std::string(10 << 20, '7') + "\tV\t\tA\t2\tx10E3(K)\t\tW", // over 1 MiB
        "12\tV\t\tA\t2\tx10E3(K)\t\tW",                                    // no final newline
    };
    std::string input;
    for (const auto& line : given)
        input += line + (&line == &given[std::size(given) - 1] ? "" : "\r\n");
    const auto r = cli({"--batch"}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(countLines(r.out), std::size(given));
    const auto out = lines(r.out);
    EXPECT_EQ(out[1],
              bytes("1\0\tV\t500.0000\tµA\t2\tx10E3(K)\t500.0000\tµW")); // read up to the NUL
    EXPECT_EQ(out[2].substr(out[2].rfind('\t') + 1), "the line is not valid UTF-8");
    EXPECT_EQ(out[3].substr(out[3].rfind('\t') + 1), "the line is not valid UTF-8");
    EXPECT_EQ(out[4].substr(out[4].rfind('\t') + 1), "the line is not valid UTF-8");
    EXPECT_EQ(out[5].substr(out[5].rfind('\t') + 1), "the line is not valid UTF-8");
    EXPECT_EQ(out[6], std::string(8, '\t') + kRefusal);
    EXPECT_EQ(out[7], "\r\texpected 8 tab-separated columns, found 1"); // one CR was the line end
    EXPECT_EQ(out[8], "");                                              // an empty line is copied
    const std::size_t tooLong = given[9].size();
    EXPECT_TRUE(out[9] == given[9] + "\tthe line is " + std::to_string(tooLong) +
                              " bytes long; at most 1048576 are read");
    EXPECT_EQ(out[10], "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW");
}

TEST(CliBatch, AMillionLinesInOrder) {
    const std::string good = "9\tV\t\tA\t\tx10E3(K)\t0.5\tW\n";
    const std::string refused = "1\tV\t1\tA\t1\tx10E3(K)\t\tW\n";
    std::string input;
    input.reserve(1000000 * good.size());
    for (int i = 0; i < 1000000; ++i)
        input += i % 1000 == 999 ? refused : good;
    const auto r = cli({"--batch"}, input);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(countLines(r.out), 1000000u);
    const std::string shown = "9\tV\t55.5556\tmA\t162.0000\tx10E0\t0.5\tW\n";
    const std::string refusedShown = refused.substr(0, refused.size() - 1) + "\t" + kRefusal + "\n";
    std::size_t at = 0;
    for (int i = 0; i < 1000000; ++i) {
        const std::string& expected = i % 1000 == 999 ? refusedShown : shown;
        ASSERT_EQ(r.out.compare(at, expected.size(), expected), 0) << "line " << i + 1;
        at += expected.size();
    }
}

} // namespace

namespace {

// What --batch reads is bounded, whatever the input: a line too long to hold is echoed as it
// comes and refused with its length, and the lines after it are answered, under a limit on
// virtual memory that holding the line would break.
TEST(CliBatch, MemoryStaysBoundedWhateverTheInput) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const std::string limited = "ulimit -v 20000 && exec \"$0\" \"$@\"";
    const std::string nuls(32 << 20, '\0');
    const std::string good = "12\tV\t\tA\t2\tx10E3(K)\t\tW";
    const auto r =
        runProcess("/bin/sh", {"-c", limited, ZELCALC_CLI, "--batch"}, nuls + "\n" + good + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == nuls + "\tthe line is " + std::to_string(nuls.size()) +
                             " bytes long; at most 1048576 are read\n" +
                             "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n");

    // A line without end: it streams until the reader has seen enough and goes away.
    zel::test::CoProcess endless("/bin/sh", {"-c", limited, ZELCALC_CLI, "--batch", "/dev/zero"});
    std::size_t zeros = 0;
    char buffer[1 << 16];
    for (std::size_t n; zeros < (64u << 20) && (n = endless.readSome(buffer, sizeof buffer)) > 0;) {
        ASSERT_EQ(std::count(buffer, buffer + n, '\0'), static_cast<std::ptrdiff_t>(n));
        zeros += n;
    }
    endless.closeOutput();
    endless.wait(); // then it ends, by SIGPIPE or a failed write
    EXPECT_EQ(zeros, 64u << 20);
}

// A parent may hand over non-blocking descriptors: the program waits for them and goes on.
TEST(CliBatch, NonBlockingInputAndOutput) {
    const auto deadline = [] {
        return std::chrono::steady_clock::now() + std::chrono::seconds(30);
    };
    // Each row is answered before the next is sent, so every read after one finds the input
    // empty: a read that would block.
    zel::test::CoProcess z(ZELCALC_CLI, {"--batch"}, true);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(z.write("12\tV\t\tA\t2\tx10E3(K)\t\tW\n"));
        ASSERT_EQ(z.readLine(deadline()), "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n") << i;
    }
    z.closeInput();
    EXPECT_EQ(z.wait(), 0);

    // 30,000 rows out through a pipe of one page, read a little at a time: the program's
    // writes keep finding it full.
    std::string input, expected;
    for (int i = 0; i < 30000; ++i) {
        input += std::to_string(i + 1) + "\tV\t\tA\t1\tx10E0\t\tW\n";
        expected +=
            std::to_string(i + 1) + "\tV\t" + std::to_string(i + 1) + ".0000\tA\t1\tx10E0\t\tW\n";
    }
    zel::test::OutputPipe slow;
    slow.nonBlocking = true;
    slow.size = 4096;
    slow.readSize = 512;
    const auto r = runProcess(ZELCALC_CLI, {"--batch"}, input, {}, slow);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(countLines(r.out), 30000u);
}

} // namespace
