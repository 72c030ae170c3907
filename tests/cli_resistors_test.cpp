// SPDX-License-Identifier: MIT
// The built zelcalc-cli's standard resistor values and command-line conventions: the same tables
// as the engine's tests, files and pipes in --batch, the completion and the documentation.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

#include "cli_process.h"
#include "resistor_tables.h"
#include "temp_dir.h"
#include "text.h"
#include "zel/cli/options.h"
#include "zel/cli/resistors.h"

namespace {

using zel::test::loadTable;
using zel::test::runProcess;
using Args = std::vector<std::string>;

using zel::test::cli;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using zel::test::TempDir;

TEST(CliNearest, AnswersTheNearestTable) {
    for (const auto& row : loadTable("nearest.tsv", 15, 15)) {
        SCOPED_TRACE(row.where);
        const auto r = cli({"--nearest", row.columns[1], "--series", row.columns[0]});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, zel::test::expectedNearestAnswer(row));
        EXPECT_EQ(r.err, "");
    }
}

TEST(CliNearest, ReadsTheNotationsTable) {
    // An accepted notation is answered as its value is in the E96 rows of nearest.tsv.
    std::map<std::string, zel::test::TableRow> e96Rows;
    for (const auto& row : loadTable("nearest.tsv", 15, 15))
        if (row.columns[0] == "E96")
            e96Rows.emplace(row.columns[1], row);
    for (const auto& row : loadTable("notations.tsv", 2, 3)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const auto r = cli({"--nearest", text});
        if (row.columns[1] != "refused") {
            const auto expected = e96Rows.find(row.columns[1]);
            ASSERT_NE(expected, e96Rows.end())
                << "nearest.tsv has no E96 row for " << row.columns[1];
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, zel::test::expectedNearestAnswer(expected->second));
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("zelcalc-cli: \"" + text + "\" is not a resistance: ", 0), 0u)
            << r.err;
        if (row.columns[2] == "m") {
            EXPECT_NE(r.err.find("write L for milliohms or M for megohms"), std::string::npos);
        }
    }
}

TEST(CliNearest, GivesTheColourCodesTable) {
    for (const auto& row : loadTable("bands.tsv", 3, 3)) {
        SCOPED_TRACE(row.where);
        const auto r = cli({"--nearest", row.columns[1], "--series", row.columns[0]});
        EXPECT_EQ(r.status, 0) << r.err;
        const auto bands = r.out.find("Bands\t");
        if (row.columns[2].empty()) {
            EXPECT_EQ(bands, std::string::npos) << r.out;
        } else {
            ASSERT_NE(bands, std::string::npos) << r.out;
            EXPECT_EQ(r.out.substr(bands, r.out.find('\n', bands) + 1 - bands),
                      "Bands\t" + row.columns[2] + "\n");
        }
    }
}

// --readable: every quantity as one column with its prefix and unit, in each tool that has
// quantities; the lists stay plain and refuse it, as do the modes without quantities.
TEST(CliReadable, OneColumnAQuantityWithItsPrefixAndUnit) {
    const struct {
        Args args;
        std::string out;
    } cases[] = {
        {{"--nearest", "4k7", "--series", "E12", "--readable"},
         "Nearest\t4.7 k\u2126\t+0.00%\nBelow\t3.9 k\u2126\t-17.02%\nAbove\t5.6 k\u2126\t+19.15%\n"
         "Bands\tyellow violet red silver\n3-character\t472\n4-character\t4701\n"},
        {{"--decode", "brown", "black", "black", "red", "brown", "--readable"},
         "Value\t10 k\u2126\nTolerance\t\u00B11%\n"},
        {{"--led", "5", "2", "20mA", "--series", "E12", "--readable"},
         "Resistor\t150 \u2126\nCurrent\t20 mA\t+0.0000%\nPower\t60 mW\t1/8 W\n"},
        {{"--eval", "1k + 2k2", "--tolerance", "1", "--readable"},
         "Value\t3.2 k\u2126\nMin\t3.168 k\u2126\nMax\t3.232 k\u2126\n"},
        {{"--combine", "0.47", "--series", "E6", "--range", "0.1..1", "--parts", "1", "--readable"},
         "1\t0.47\t470 m\u2126\t+0.0000%\n"},
        {{"--divider", "12", "0.001", "--series", "E3", "--tolerance", "1", "--top", "1",
          "--readable"},
         "1\t1 M\u2126\t1 k\u2126\t11.988 mV\t+1098.8012%\t11.7509 mV\t12.2299 mV\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    const std::string hint = "\nTry 'zelcalc-cli --help' for more information.\n";
    for (const char* list : {"--nearest", "--decode"}) {
        const auto r = cli({list, "-", "--readable"}, "4k7\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zelcalc-cli: '--readable' is for one answer; a list on standard input "
                         "keeps its plain columns" +
                             hint);
    }
    EXPECT_EQ(cli({"--batch", "--readable"}).err,
              "zelcalc-cli: '--readable' does not go with '--batch'" + hint);
    EXPECT_EQ(cli({"--volts", "1", "--current", "1", "--readable"}).err,
              "zelcalc-cli: '--readable' does not go with '--volts'" + hint);
}

TEST(CliSeries, PrintsEachSeriesAsPublishedInEitherCase) {
    for (const auto& series : zel::res::eSeries()) {
        std::string expected;
        for (const auto value : series.values)
            expected.append(value).append("\n");
        std::string lower(series.name);
        lower[0] = 'e';
        for (const std::string& name : {std::string(series.name), lower}) {
            const auto r = cli({"--series", name});
            EXPECT_EQ(r.status, 0) << name;
            EXPECT_EQ(r.out, expected) << name;
        }
    }
    EXPECT_EQ(cli({"--series", "E24"}).out.substr(0, 20), "1.0\n1.1\n1.2\n1.3\n1.5\n");

    for (const char* name : {"E5", "E", "", "24", "E 24", "E96x"}) {
        const auto r = cli({"--series", name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string("unknown series \"") + name +
                             "\"; accepted: E3, E6, E12, E24, E48, E96, E192"),
                  std::string::npos)
            << r.err;
    }
}

TEST(CliConventions, ShortHelpAndVersionAndMuForMicro) {
    EXPECT_EQ(cli({"-h"}).out, cli({"--help"}).out);
    EXPECT_EQ(cli({"-V"}).out, "zelcalc-cli (Zel Calculator) " ZEL_PROJECT_VERSION "\n");
    EXPECT_EQ(cli({"-V"}).status, 0);

    // The Greek small letter mu for the micro sign, as the ASCII u.
    const auto mu = cli({"--current", "2", "--current-unit", "\u03BCA", "--resistance", "1"});
    EXPECT_EQ(mu.status, 0) << mu.err;
    EXPECT_EQ(mu.out, cli({"--current", "2", "--current-unit", "uA", "--resistance", "1"}).out);
    EXPECT_NE(mu.out.find("Current\t2\t\u00B5A\n"), std::string::npos) << mu.out;

    // The 'u' is worth a word only where there is a micro unit.
    EXPECT_NE(cli({"--power-unit", "x"}).err.find("an ASCII 'u'"), std::string::npos);
    EXPECT_EQ(cli({"--resistance-unit", "x"}).err.find("an ASCII 'u'"), std::string::npos);
}

// A control character would split the NAME<TAB>TEXT<TAB>UNIT lines; the message names the
// option, never the text.
TEST(CliConventions, RefusesControlCharactersInSingleModeTexts) {
    const std::string holding[] = {"1\t2", "1\n2", "1\r", "\x1b[2J", "1\x7f", "1\u0085"};
    for (const char* option :
         {"--volts", "--current", "--resistance", "--power", "--nearest", "--decode"}) {
        for (const auto& text : holding) {
            SCOPED_TRACE(std::string(option) + " " + text);
            for (const Args& args : {Args{option, text}, Args{std::string(option) + "=" + text}}) {
                const auto r = cli(args);
                EXPECT_EQ(r.status, 2);
                EXPECT_EQ(r.out, "");
                EXPECT_EQ(r.err, zel::test::usageError(std::string("the value of '") + option +
                                                       "' holds a tab, a line break or another "
                                                       "control character"));
            }
        }
    }
    // Other characters beyond ASCII are fine.
    EXPECT_EQ(cli({"--volts", "12 µV", "--resistance", "2"}).status, 0);
}

TEST(CliBatchFiles, ReadsFilesInOrderWithDashForStandardInput) {
    const TempDir dir;
    const std::string a = dir.file("a.tsv", "12\tV\t\tA\t2\tx10E3(K)\t\tW\n");
    const std::string b = dir.file("b.tsv", "1\tV\t\tA\t2\tx10E3(K)\t\tW"); // no final newline
    const std::string c = dir.file("c.tsv", "\t\t\t\t\t\t\t\n");
    const std::string fromA = "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n";
    const std::string fromB = "1\tV\t500.0000\tµA\t2\tx10E3(K)\t500.0000\tµW\n";
    const std::string fromStdin = "2\tV\t1.0000\tA\t2\tx10E0\t2.0000\tW\n";

    const auto r = cli({"--batch", a, "-", b, c}, "2\tV\t\tA\t2\tx10E0\t\tW\n");
    EXPECT_EQ(r.status, 1); // c's line is refused
    EXPECT_EQ(r.out, fromA + fromStdin + fromB + std::string(8, '\t') +
                         "Must enter exactly two known parameters!\n");
    EXPECT_EQ(r.err, "");

    EXPECT_EQ(cli({"--batch", a, b}).status, 0);
    EXPECT_EQ(cli({"--batch", "-"}, "12\tV\t\tA\t2\tx10E3(K)\t\tW\n").out, fromA);
    EXPECT_EQ(cli({"--batch", "--", a}).out, fromA);
}

TEST(CliBatchFiles, AFileThatCannotBeReadIsNamedAndEndsTheRun) {
    const TempDir dir;
    const std::string a = dir.file("a.tsv", "12\tV\t\tA\t2\tx10E3(K)\t\tW\n");
    const std::string missing = dir.path() + "/missing file.tsv";
    const std::string fromA = "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n";

    const auto r = cli({"--batch", a, missing, a});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, fromA); // what came before stays; nothing after
    EXPECT_EQ(r.err, "zelcalc-cli: cannot open '" + missing + "': No such file or directory\n");

    const auto folder = cli({"--batch", dir.path()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.out, "");
    EXPECT_EQ(folder.err, "zelcalc-cli: cannot read '" + dir.path() + "': Is a directory\n");
}

// The deadline is only there so that a lost answer fails rather than hangs; how long an answer
// took is not the point.
TEST(CliBatchPipe, EachRowGetsItsAnswerWhileTheInputStaysOpen) {
    zel::test::CoProcess z(ZELCALC_CLI, {"--batch"});
    const auto deadline = [] {
        return std::chrono::steady_clock::now() + std::chrono::seconds(30);
    };
    ASSERT_TRUE(z.write("12\tV\t\tA\t2\tx10E3(K)\t\tW\n"));
    EXPECT_EQ(z.readLine(deadline()), "12\tV\t6.0000\tmA\t2\tx10E3(K)\t72.0000\tmW\n");
    // A row in two pieces is answered once it is whole, and a refused row too.
    ASSERT_TRUE(z.write("1\tV\t\tA"));
    ASSERT_TRUE(z.write("\t2\tx10E3(K)\t\tW\n1\tV\t1\tA\t1\tx10E3(K)\t\tW\n"));
    EXPECT_EQ(z.readLine(deadline()), "1\tV\t500.0000\tµA\t2\tx10E3(K)\t500.0000\tµW\n");
    EXPECT_EQ(z.readLine(deadline()),
              "1\tV\t1\tA\t1\tx10E3(K)\t\tW\tMust enter exactly two known parameters!\n");
    z.closeInput();
    EXPECT_EQ(z.readLine(deadline()), ""); // nothing more, then the end
    EXPECT_EQ(z.wait(), 1);
}

// Bash quotes a completion for the locale it runs in: µA as it is in a UTF-8 locale, as
// $'\302\265A' (the same bytes once typed) in one without UTF-8.
std::vector<std::string> completions(const Args& words, const std::string& locale = "C.UTF-8") {
    const std::string script = "export LC_ALL=" + locale +
                               "; source \"$0\" || exit 3; complete -p zelcalc-cli >/dev/null || "
                               "exit 4; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                               "_zelcalc_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    Args args{"-c", script, ZEL_SOURCE_DIR "/cli/zelcalc-cli.bash", "zelcalc-cli"};
    args.insert(args.end(), words.begin(), words.end());
    const auto r = runProcess("/bin/bash", args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out;
    for (std::string& line : zel::test::linesOf(r.out))
        if (!line.empty())
            out.push_back(std::move(line));
    return out;
}

TEST(CliCompletion, OptionsUnitLabelsAndSeriesNames) {
    using V = std::vector<std::string>;
    EXPECT_EQ(completions({"--ser"}), V{"--series"});
    EXPECT_EQ(completions({"--v"}), (V{"--volts", "--volts-unit", "--vin-tolerance", "--version"}));
    EXPECT_EQ(completions({"--to"}), (V{"--tolerance", "--top"}));
    // VF and CURRENT of --led, like VOUT of --divider, are numbers: nothing to offer.
    EXPECT_EQ(completions({"--led", "5", ""}), V{});
    EXPECT_EQ(completions({"--led", "5", "2", ""}), V{});
    EXPECT_EQ(completions({"--divider", "12", ""}), V{});
    EXPECT_EQ(completions({"--series", ""}), (V{"E3", "E6", "E12", "E24", "E48", "E96", "E192"}));
    EXPECT_EQ(completions({"--series", "e1"}), (V{"E12", "E192"}));
    EXPECT_EQ(completions({"--series", "=", "E2"}), V{"E24"});
    EXPECT_EQ(completions({"--current-unit", ""}), (V{"A", "mA", "µA", "uA", "nA"}));
    EXPECT_EQ(completions({"--power-unit", "µ"}), V{"µW"});
    EXPECT_EQ(completions({"--power-unit", "µ"}, "C"), V{"$'\\302\\265W'"});
    EXPECT_EQ(completions({"--resistance-unit", "x10E3"}), V{"x10E3\\(K\\)"});
    EXPECT_EQ(completions({"--resistance-unit", "k"}), (V{"kohm", "kΩ"}));
    EXPECT_EQ(completions({"--resistance-unit", "M"}), (V{"Mohm", "MΩ"}));
    EXPECT_EQ(completions({"--nearest", ""}), V{});
    EXPECT_EQ(completions({"--decode", ""}), V{});
    EXPECT_EQ(completions({"--dec"}), V{"--decode"});
    EXPECT_EQ(completions({"--pa"}), V{"--parts"});
    EXPECT_EQ(completions({"--combine", "9k", "--parts", ""}), (V{"1", "2", "3", "4"}));
    EXPECT_EQ(completions({"--combine", ""}), V{});
    EXPECT_EQ(completions({"--divider", "5", ""}), V{});
    EXPECT_EQ(completions({"--divider", "5", "1", "--range", ""}), V{});
    EXPECT_EQ(completions({"--stock", ZEL_SOURCE_DIR "/tests/data/stock.t"}),
              V{ZEL_SOURCE_DIR "/tests/data/stock.txt"});
}

// Every option of the table is in --help, the manual page and the completion. (The README only
// tours the program and leaves the reference to the manual page.)
TEST(CliDocumentation, EveryOptionIsDescribedEverywhere) {
    const std::string help = cli({"--help"}).out;
    const std::string man = readFile(ZEL_SOURCE_DIR "/dist/zelcalc-cli.1");
    const std::string completion = readFile(ZEL_SOURCE_DIR "/cli/zelcalc-cli.bash");
    auto manName = [](std::string name) { // groff writes its hyphens as \-
        for (std::size_t at = 0; (at = name.find('-', at)) != std::string::npos; at += 2)
            name.insert(at, 1, '\\');
        return name;
    };
    std::vector<std::string> names;
    for (const zel::cli::OptionSpec& o : zel::cli::options()) {
        names.push_back(std::string("--") + o.name);
        if (o.shortName)
            names.push_back(std::string("-") + o.shortName);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // As a word of its own: after a space or a line start, before a space, a comma or a
        // line end.
        bool inHelp = false;
        for (std::size_t at = 0; !inHelp && (at = help.find(name, at)) != std::string::npos; ++at) {
            const char before = at ? help[at - 1] : '\n';
            const char after = at + name.size() < help.size() ? help[at + name.size()] : '\n';
            inHelp = (before == ' ' || before == '\n') &&
                     (after == ' ' || after == ',' || after == '\n');
        }
        EXPECT_TRUE(inHelp);
        EXPECT_NE(man.find(manName(name)), std::string::npos);
        EXPECT_NE(completion.find(" " + name), std::string::npos);
    }
    // The micro sign, not a Greek mu that looks like it.
    EXPECT_EQ(man.find("\\(*m"), std::string::npos);
    EXPECT_NE(man.find("\\(mc"), std::string::npos);
}

} // namespace
