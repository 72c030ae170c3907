// SPDX-License-Identifier: MIT
// The command line's rows and calculations, run in-process through its core library.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "golden.h"
#include "zel/cli/calculator.h"
#include "zel/cli/modes.h"

namespace {

using namespace zel;
using cli::putBatchLine;

constexpr const char* kRefusal = "Must enter exactly two known parameters!";

// A string literal with its NUL bytes, without the terminator.
template <std::size_t N> std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

struct Row {
    std::string out;
    bool calculated;
};

Row batchLine(std::string_view line, Calculation& scratch) {
    cli::StringOutput out;
    const bool calculated = putBatchLine(line, out, scratch);
    return {out.str(), calculated};
}

TEST(CliCore, ShowsTheResultsTableAsRowsAndAsCalculations) {
    const char* const names[] = {"Volts", "Current", "Resistance", "Power"};
    Calculation scratch;
    for (const auto& row : test::loadGolden()) {
        SCOPED_TRACE("results.tsv:" + std::to_string(row.line));
        const Row r = batchLine(row.enteredLine(), scratch);
        EXPECT_TRUE(r.calculated);
        EXPECT_EQ(r.out, row.shownLine() + "\n");

        std::array<std::string_view, 4> texts;
        Selections units{};
        std::string expected;
        for (int i = 0; i < 4; ++i) {
            texts[i] = row.entered[2 * i];
            units[i] = cli::unitFromLabel(kQuantities[i], row.entered[2 * i + 1], false);
            ASSERT_GE(units[i], 0);
            expected += std::string(names[i]) + "\t" + row.shown[2 * i] + "\t" +
                        row.shown[2 * i + 1] + "\n";
        }
        cli::StringOutput out;
        EXPECT_TRUE(cli::putCalculation(texts, units, out));
        EXPECT_EQ(out.str(), expected);
    }
}

// A faulty or refused row is echoed with a ninth column; one row leaves nothing behind for the
// next, since they share the scratch result.
TEST(CliCore, FaultsAndRefusalsGetANinthColumn) {
    const struct {
        std::string line, ninth;
    } faults[] = {
        {"1\tV\t2\tA\t3\tx10E0\t\tW", kRefusal},
        {std::string(7, '\t'), kRefusal},
        {"1\tV\t2\tA", "expected 8 tab-separated columns, found 4"},
        {" ", "expected 8 tab-separated columns, found 1"},
        {"\r", "expected 8 tab-separated columns, found 1"},
        {"1\tV\t\tA\t2\tx10E0\t\tW\textra", "expected 8 tab-separated columns, found 9"},
        {"1\tV\t\tmilliamp\t2\tx10E0\t\tW",
         "unknown Current unit \"milliamp\"; accepted: A, mA, µA, nA "
         "(an ASCII 'u' may stand for 'µ')"},
        // A label quoted in the fault shows its control characters escaped.
        {"1\tV\t\tA\t2\tx10E0\t\tW\r", "unknown Power unit \"W\\r\"; accepted: KW, W, mW, µW "
                                       "(kW may stand for KW, an ASCII 'u' for 'µ')"},
        {"1\tV\t\tA\t2\t\x1b[7m\t\tW",
         "unknown Resistance unit \"\\e[7m\"; accepted: x10E0, x10E1, x10E2, "
         "x10E3(K), x10E4, x10E5, x10E6(M)"},
        {"1\tV\t\tA\t2\tK\t\tW", "unknown Resistance unit \"K\"; accepted: x10E0, x10E1, x10E2, "
                                 "x10E3(K), x10E4, x10E5, x10E6(M)"},
        // a long label quoted by its start
        {"1\tV\t\t" + std::string(300, 'A') + "\t2\tx10E0\t\tW",
         "unknown Current unit \"" + std::string(64, 'A') +
             "\" (and 236 more bytes); accepted: A, mA, µA, nA (an ASCII 'u' may stand for 'µ')"},
        {"1\xC3\tV\t\tA\t2\tx10E0\t\tW", "the line is not valid UTF-8"},
        {"\xed\xa0\x80\tV\t\tA\t2\tx10E3(K)\t\tW", "the line is not valid UTF-8"},
        {"12\tV\t\tA\t2\tx10E3(K)\t\t\xe2\x82", "the line is not valid UTF-8"},
    };
    Calculation scratch;
    const std::string good = "12\tV\t\tA\t2\tx10E3(K)\t\tW";
    const std::string shown = "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n";
    for (const auto& f : faults) {
        SCOPED_TRACE(f.line);
        const Row r = batchLine(f.line, scratch);
        EXPECT_FALSE(r.calculated);
        EXPECT_EQ(r.out, f.line + "\t" + f.ninth + "\n");
        EXPECT_EQ(batchLine(good, scratch).out, shown);
    }
}

// Tables may carry comments and headers: such lines, and empty ones, go out unchanged and are
// not faults.
TEST(CliCore, CommentsAndEmptyLinesAreCopied) {
    Calculation scratch;
    for (const std::string line : {"", "#", "#VOLTS\tUNIT\tCURRENT", "# \xff not UTF-8 \x1b"}) {
        const Row r = batchLine(line, scratch);
        EXPECT_TRUE(r.calculated) << line;
        EXPECT_EQ(r.out, line + "\n");
    }
    // Only a '#' at the very start makes a comment.
    EXPECT_FALSE(batchLine(" #12\tV\t\tA\t2\tx10E3(K)\t\tW", scratch).calculated);
}

TEST(CliCore, RowsReadTheirFieldsAsTheDialogDoes) {
    Calculation scratch;
    const struct {
        std::string line, out;
    } cases[] = {
        // Empty unit columns are the default units.
        {"1\tuV\t\t\t1\tx10E0\t\t", "1\tµV\t1000.0000\tnA\t1\tx10E0\t0.0000\tµW\n"},
        // kV and kW for KV and KW; the output keeps the lists' labels.
        {"1\tkV\t\t\t\t\t2\tkW", "1\tKV\t2.0000\tA\t500.0000\tx10E0\t2\tKW\n"},
        // The Greek mu stands for the micro sign too.
        {"1\t\xce\xbcV\t\t\t1\tx10E0\t\t", "1\tµV\t1000.0000\tnA\t1\tx10E0\t0.0000\tµW\n"},
        // Only the first 18 characters count; the text is echoed whole.
        {" 1.5e1 volts, µ ≈ 15\tV\t3\tuA\t\t\t\t",
         " 1.5e1 volts, µ ≈ 15\tV\t3\tµA\t5.0000\tx10E6(M)\t45.0000\tµW\n"},
        {bytes("1\0\tV\t\tA\t2\tx10E3(K)\t\tW"),
         bytes("1\0\tV\t500.0000\tµA\t2\tx10E3(K)\t500.0000\tµW\n")}, // read up to the NUL
    };
    for (const auto& c : cases) {
        const Row r = batchLine(c.line, scratch);
        EXPECT_TRUE(r.calculated) << c.line;
        EXPECT_EQ(r.out, c.out);
    }
}

// Rows are cut into columns eight bytes at a time: tabs, and bytes beyond ASCII, at every
// place in a word and in the bytes after the last whole word.
TEST(CliCore, ColumnsAndUtf8AtEveryOffset) {
    Calculation scratch;
    for (std::size_t pad = 0; pad < 24; ++pad) {
        SCOPED_TRACE(pad);
        const std::string spaces(pad, ' ');
        const std::string line = "12" + spaces + "\tV\t\tA\t2\tx10E3(K)\t\tW";
        EXPECT_EQ(batchLine(line, scratch).out,
                  "12" + spaces + "\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n");
        const std::string micro = "1" + spaces + "\tµV\t\t\t1\tx10E0\t\t";
        EXPECT_EQ(batchLine(micro, scratch).out,
                  "1" + spaces + "\tµV\t1000.0000\tnA\t1\tx10E0\t0.0000\tµW\n");
        for (const std::string bad :
             {"\xb5", "\xc2", "\xe2\x82", "\xed\xa0\x80", "\xf5\x80", "\xe0\x9f\xbf",
              "\xf0\x8f\xbf\xbf"}) { // the last two overlong
            const Row r = batchLine("1" + spaces + bad + "\tV\t\t\t1\tx10E0\t\t", scratch);
            EXPECT_FALSE(r.calculated);
            EXPECT_TRUE(r.out.ends_with("\tthe line is not valid UTF-8\n")) << r.out;
        }
        const std::string nine = spaces + "\t\t\t\t\t\t\t\t";
        EXPECT_EQ(batchLine(nine, scratch).out,
                  nine + "\texpected 8 tab-separated columns, found 9\n");
    }
}

TEST(CliCore, UnitLabels) {
    const struct {
        Quantity q;
        const char* label;
        int unit;
    } cases[] = {
        {Quantity::Volts, "KV", 0},        {Quantity::Volts, "V", 1},
        {Quantity::Volts, "µV", 3},        {Quantity::Volts, "uV", 3},
        {Quantity::Volts, "\xce\xbcV", 3}, {Quantity::Volts, "kV", 0},
        {Quantity::Power, "kW", 0},        {Quantity::Current, "kA", -1},
        {Quantity::Current, "nA", 3},      {Quantity::Resistance, "x10E3(K)", 3},
        {Quantity::Resistance, "K", -1},   {Quantity::Power, "w", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::unitFromLabel(c.q, c.label, false), c.unit) << c.label;
    EXPECT_EQ(cli::unitFromLabel(Quantity::Volts, "", false), -1);
    EXPECT_GE(cli::unitFromLabel(Quantity::Volts, "", true), 0);
    EXPECT_EQ(cli::acceptedLabels(Quantity::Power),
              "KW, W, mW, µW (kW may stand for KW, an ASCII 'u' for 'µ')");
    EXPECT_EQ(cli::acceptedLabels(Quantity::Current),
              "A, mA, µA, nA (an ASCII 'u' may stand for 'µ')");
    EXPECT_EQ(cli::acceptedLabels(Quantity::Resistance),
              "x10E0, x10E1, x10E2, x10E3(K), x10E4, x10E5, x10E6(M)");
}

// An exception that escapes a search is one line on stderr and status 2, not an abort, and
// what the tool had put is not written.
TEST(CliCore, SaysAFaultThatEscapesASearchInOneLine) {
    cli::Request request;
    request.mode = cli::Mode::Divider;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = cli::runTool(request, [](const cli::PartsOptions&, cli::Output& out) {
        out.put("half an answer\n");
        throw std::invalid_argument("a fraction minus a larger one\nand more");
        return answers::Refusal{};
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "zelcalc-cli: internal error: a fraction minus a larger one\n");
}

} // namespace
