// SPDX-License-Identifier: MIT
// The built zelcalc-cli as a process: options, exit codes, streaming and I/O. What a row or a
// calculation shows is tested in-process (cli_core_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "golden.h"
#include "process.h"

namespace {

using zel::test::runProcess;
using Args = std::vector<std::string>;

constexpr const char* kRefusal = "Must enter exactly two known parameters!";

zel::test::ProcessResult cli(const Args& args, const std::string& input = {}) {
    return runProcess(ZELCALC_CLI, args, input);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(CliSingle, PrintsTheFourQuantitiesAsTheDialogShowsThem) {
    const auto r = cli({"--volts", "12", "--resistance", "2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Volts\t12\tV\nCurrent\t6.0000\tmA\nResistance\t2\tx10E3(K)\nPower\t72.0000\tmW\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliSingle, EntriesAreEchoedWholeAndReadAsTheFieldReadsThem) {
    // Only the first 18 characters count, but the field keeps everything typed.
    const auto r =
        cli({"--volts", " 1.5e1 volts, µ ≈ 15", "--current-unit", "uA", "--current", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Volts\t 1.5e1 volts, µ ≈ 15\tV\nCurrent\t3\tµA\nResistance\t5.0000\tx10E6(M)\n"
              "Power\t45.0000\tµW\n");
    const auto cut = cli({"--volts", "0.0000000000000000001", "--current", "1", "--power", "1"});
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(lines(cut.out)[0], "Volts\t1.0000\tV");
}

TEST(CliSingle, RefusesUnlessExactlyTwoAreKnown) {
    const Args refused[] = {
        {},
        {"--volts", "12"},
        {"--volts", "abc", "--current", "0"},
        {"--volts", "1", "--current", "2", "--power", "3"},
        {"--volts", "1", "--current", "2", "--resistance", "3", "--power", "4"},
        {"--volts", "inf", "--current", "nan"},
    };
    for (const Args& args : refused) {
        const auto r = cli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(kRefusal) + "\n");
    }
}

TEST(CliUsage, ErrorsExitWith2AndPrintNothingOnStdout) {
    const std::pair<Args, std::string> cases[] = {
        {{"--ohms", "5"}, "unknown option '--ohms'"},
        {{"-v"}, "unknown option '-v'"},
        {{"--volts"}, "option '--volts' needs a value"},
        {{"--volts-unit", "kV"}, "unknown volts unit \"kV\"; accepted: KV, V, mV, µV"},
        {{"--resistance-unit", "K"},
         "accepted: x10E0, x10E1, x10E2, x10E3(K), x10E4, x10E5, x10E6(M)"},
        {{"--current-unit", "V"}, "accepted: A, mA, µA, nA"},
        {{"--power-unit", ""}, "accepted: KW, W, mW, µW"},
        {{"12", "3"}, "unexpected argument '12'"},
        {{"--volts", "1\xff"}, "not valid UTF-8"},
        {{"--batch", "--volts", "1"}, "do not go with"},
        {{"--batch", "--e96"}, "go alone"},
        {{"--nearest"}, "option '--nearest' needs a value"},
        {{"--series"}, "option '--series' needs a value"},
        {{"--nearest", "4k7", "--volts", "1"}, "do not go with"},
        {{"--series", "E24", "--volts", "1"}, "do not go with"},
        {{"--series", "E24", "--e96"}, "--series goes alone or with --nearest"},
        {{"--series", "E24", "--batch"}, "--series goes alone or with --nearest"},
        {{"--nearest", "4k7", "--batch"}, "go alone"},
        {{"--nearest", "4k7", "470"}, "unexpected argument '470'"},
        {{"--nearest", "\xff"}, "the value of '--nearest' is not valid UTF-8"},
        {{"-hV"}, "go alone"},
        {{"-x"}, "unknown option '-x'"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = cli(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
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
        "12 " + std::string(10 << 20, '7') + "\tV\t\tA\t2\tx10E3(K)\t\tW", // a 10 MB line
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
    EXPECT_EQ(out[8], "\texpected 8 tab-separated columns, found 1");
    EXPECT_TRUE(out[9] ==
                "12 " + std::string(10 << 20, '7') + "\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW");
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
