// SPDX-License-Identifier: MIT
// The command line's table of options, its line reader, how single mode reads its values and its
// escaping, in-process.
// What the built program prints for a command line is tested in cli_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "resistor_tables.h"
#include "zel/answers/escape.h"
#include "zel/answers/utf8.h"
#include "zel/cli/calculator.h"
#include "zel/cli/entries.h"
#include "zel/cli/lines.h"
#include "zel/cli/options.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/reading.h"

namespace {

using namespace zel;
using cli::Mode;
using Args = std::vector<std::string>;

// A command line and what it parsed to; the request's texts point into `storage`.
struct Parsed {
    std::unique_ptr<std::vector<std::string>> storage;
    cli::CommandLine line;
};

Parsed parse(const Args& args) {
    Parsed p{std::make_unique<std::vector<std::string>>(), {}};
    p.storage->push_back("zelcalc-cli");
    p.storage->insert(p.storage->end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : *p.storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    p.line = cli::parseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    return p;
}

std::string describe(const Args& args) {
    std::string text;
    for (const auto& a : args)
        text += " [" + a + "]";
    return text;
}

// The outcome in one text, so that two command lines can be compared: the error, or the mode
// and what it was given.
std::string outcome(const cli::CommandLine& line) {
    if (!line.ok())
        return "error: " + line.error;
    const cli::Request& r = line.request;
    std::string text = "mode " + std::to_string(static_cast<int>(r.mode));
    for (const auto t : r.texts)
        text += " text [" + std::string(t) + "]";
    for (const int u : r.units)
        text += " unit " + std::to_string(u);
    text += " value [" + std::string(r.value) + "]";
    text += " series " + std::string(r.series ? r.series->name : "none");
    for (const auto o : r.operands)
        text += " operand [" + std::string(o) + "]";
    return text;
}

TEST(CliOptions, CommandLinesAndTheirOutcomes) {
    const struct {
        Args args;
        Mode mode;
        std::string error; // a part of the message; empty when the line is fine
    } cases[] = {
        {{"--volts", "12", "--resistance", "2"}, Mode::Calculate, ""},
        {{"--volts=12", "--current=3", "--volts-unit=kV"}, Mode::Calculate, ""},
        {{"--volts-u", "mV", "--volts", "1"}, Mode::Calculate, ""}, // shortened
        {{"--volts", "--help"}, Mode::Calculate, ""}, // a value, whatever it looks like
        {{"--volts", ""}, Mode::Calculate, ""},
        // --help or -h anywhere, whatever else is wrong
        {{"--volts", "12", "--help"}, Mode::Help, ""},
        {{"--batch", "monday.tsv", "-h"}, Mode::Help, ""},
        {{"-hV"}, Mode::Help, ""},
        {{"--ohms", "--volts-unit", "kX", "--batch", "--e96", "x", "-h"}, Mode::Help, ""},
        {{"--he"}, Mode::Help, ""},
        // operands, options after them, and "--"
        {{"a.tsv", "--batch", "-"}, Mode::Batch, ""},
        {{"--batch", "a.tsv", "--", "-h", "--"}, Mode::Batch, ""},
        {{"--", "--help"}, Mode::Calculate, "unexpected argument '--help'"},
        {{"--nearest", "4k7", "470"}, Mode::Calculate, "unexpected argument '470'"},
        {{"12", "3"}, Mode::Calculate, "unexpected argument '12'"},
        // modes
        {{"--nearest", "4k7", "--series", "e24"}, Mode::Nearest, ""},
        {{"--series", "E24", "--nearest", "1"}, Mode::Nearest, ""},
        {{"--series", "E24"}, Mode::Series, ""},
        {{"--e96"}, Mode::E96, ""},
        {{"-V"}, Mode::Version, ""},
        {{"--batch", "--batch"}, Mode::Batch, ""},
        {{"--decode", "yellow violet red gold"}, Mode::Decode, ""},
        {{"--dec=4R7"}, Mode::Decode, ""},
        {{"--decode", "-"}, Mode::Decode, ""}, // the markings from standard input
        {{"--nearest", "-", "--series", "E24"}, Mode::Nearest, ""},
        {{"--decode", "472", "--series", "E24"},
         Mode::Calculate,
         "'--series' does not go with '--decode'"},
        {{"--nearest", "1", "--decode", "472"},
         Mode::Calculate,
         "'--decode' does not go with '--nearest'"},
        {{"--decode", "-", "a.tsv"}, Mode::Calculate, "unexpected argument 'a.tsv'"},
        {{"--decode"}, Mode::Calculate, "option '--decode' needs a value"},
        {{"--decode", "red\tred red"},
         Mode::Calculate,
         "the value of '--decode' holds a tab, a line break or another control character"},
        {{"--combine", "9k", "--series", "E6", "--parts", "2"}, Mode::Combine, ""},
        {{"--parts=4", "--stock", "drawer.txt", "--comb", "1k"}, Mode::Combine, ""},
        {{"--divider", "3.3", "0.8", "--series", "E24", "--range", "1k..1M"}, Mode::Divider, ""},
        {{"--divider=5", "1", "--stock", "drawer.txt"}, Mode::Divider, ""},
        {{"--combine", "1k", "--parts", "5"}, Mode::Combine, "must be 1, 2, 3 or 4, not \"5\""},
        {{"--divider", "5", "1\t"}, Mode::Divider, "the value of '--divider' holds a tab"},
        {{"--combine", "1k", "--divider", "5", "1"},
         Mode::Combine,
         "'--divider' does not go with '--combine'"},
        {{"--nearest", "1k", "--range", "1..10"},
         Mode::Nearest,
         "'--range' does not go with '--nearest'"},
        {{},
         Mode::Calculate,
         "no quantities given: enter exactly two of --volts, --current, --resistance and "
         "--power"},
        {{"--"}, Mode::Calculate, "no quantities given"},
        {{"--batch", "--e96"}, Mode::Calculate, "'--e96' does not go with '--batch'"},
        {{"--nearest", "1", "--batch"}, Mode::Calculate, "'--batch' does not go with '--nearest'"},
        {{"--batch", "--volts", "1"}, Mode::Calculate, "'--volts' does not go with '--batch'"},
        {{"--series", "E24", "--volts", "1"},
         Mode::Calculate,
         "'--volts' does not go with '--series'"},
        {{"--volts", "1", "--series", "E24"},
         Mode::Calculate,
         "'--series' does not go with '--volts'"},
        {{"--series", "E24", "--e96"}, Mode::Calculate, "'--series' does not go with '--e96'"},
        {{"--version", "--volts", "1"}, Mode::Calculate, "'--volts' does not go with '--version'"},
        // options that cannot be read
        {{"--ohms", "5"}, Mode::Calculate, "unknown option '--ohms'"},
        {{"-v"}, Mode::Calculate, "unknown option '-v'"},
        {{"-hx"}, Mode::Help, ""},
        {{"-Vx"}, Mode::Calculate, "unknown option '-x'"},
        {{"--vo", "1"},
         Mode::Calculate,
         "option '--vo' is ambiguous: it may be --volts, --volts-unit"},
        {{"--volts"}, Mode::Calculate, "option '--volts' needs a value"},
        {{"--batch=x"}, Mode::Calculate, "option '--batch' takes no value"},
        {{"--volts-unit", "K"},
         Mode::Calculate,
         "unknown volts unit \"K\"; accepted: KV, V, mV, µV (kV may stand for KV, an ASCII 'u' "
         "for 'µ')"},
        {{"--power-unit", "W\n"}, Mode::Calculate, "unknown power unit \"W\\n\""},
        {{"--series", "\x1b[7mE96"}, Mode::Calculate, "unknown series \"\\e[7mE96\"; accepted:"},
        {{"--\x1b]0;x\x07"}, Mode::Calculate, "unknown option '--\\e]0;x\\x07'"},
        {{"--volts", "1\xff"}, Mode::Calculate, "the value of '--volts' is not valid UTF-8"},
        {{"--nearest", "1\u2028"},
         Mode::Calculate,
         "the value of '--nearest' holds a tab, a line break or another control character"},
        // the first fault is the one named
        {{"--volts-unit", "x", "--ohms"}, Mode::Calculate, "unknown volts unit \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.args));
        const Parsed p = parse(c.args);
        if (c.error.empty()) {
            EXPECT_TRUE(p.line.ok()) << p.line.error;
            EXPECT_EQ(p.line.request.mode, c.mode);
        } else {
            EXPECT_NE(p.line.error.find(c.error), std::string::npos) << p.line.error;
        }
    }

    const Parsed calc = parse({"--volts-u", "mV", "--volts=12", "--current", "3", "--power-unit",
                               "kW", "--resistance-unit", "x10E0"});
    EXPECT_EQ(outcome(calc.line),
              outcome(parse({"--volts", "12", "--current", "3", "--volts-unit", "mV",
                             "--power-unit", "KW", "--resistance-unit", "x10E0"})
                          .line));
    EXPECT_EQ(calc.line.request.texts[0], "12");
    EXPECT_EQ(calc.line.request.units, (Selections{2, 0, 0, 0}));
    const Parsed batch = parse({"a.tsv", "--batch", "-", "--", "-h", "--"});
    EXPECT_EQ(batch.line.request.operands,
              (std::vector<std::string_view>{"a.tsv", "-", "-h", "--"}));
    EXPECT_EQ(parse({"--nearest", "4k7"}).line.request.series, nullptr);
    const Parsed divider = parse({"--divider=12 V", "5", "--stock", "a.txt", "--range", "1..2"});
    EXPECT_EQ(divider.line.request.vin, "12 V");
    EXPECT_EQ(divider.line.request.vout, "5");
    EXPECT_EQ(divider.line.request.stock, "a.txt");
    EXPECT_EQ(divider.line.request.range, "1..2");
    EXPECT_EQ(parse({"--combine", "1k", "--parts", "4"}).line.request.parts, 4);
    EXPECT_EQ(parse({"--combine", "1k"}).line.request.parts, 3);
    EXPECT_EQ(parse({"--series", "e12"}).line.request.series->name, "E12");
}

// The habits hold for every option of the table, the ones yet to come too.
TEST(CliOptions, EveryOptionKeepsTheHabits) {
    for (const cli::OptionSpec& o : cli::options()) {
        const std::string name = std::string("--") + o.name;
        SCOPED_TRACE(name);
        Args given{name};
        for (std::size_t i = 0; i < o.valueCount(); ++i)
            given.push_back("x");

        auto around = [&](Args before, Args after) {
            before.insert(before.end(), given.begin(), given.end());
            before.insert(before.end(), after.begin(), after.end());
            return parse(before);
        };
        auto with = [&](Args before, Args after) {
            return outcome(around(std::move(before), std::move(after)).line);
        };
        auto isHelp = [](const Parsed& p) {
            return p.line.ok() && p.line.request.mode == Mode::Help;
        };
        EXPECT_EQ(outcome(parse(given).line), with({}, {})); // the same, parsed again
        EXPECT_TRUE(isHelp(around({"-h"}, {})));
        EXPECT_TRUE(isHelp(around({}, {"--help"})));
        EXPECT_TRUE(isHelp(around({"a.tsv", "--ohms"}, {"-h"})));
        EXPECT_FALSE(isHelp(around({}, {"--", "-h"})) && o.name != std::string_view("help"));
        // Operands before and after the options are the same operands.
        EXPECT_EQ(with({"a.tsv"}, {}), with({}, {"a.tsv"}));
        if (o.shortName) {
            Args shortForm = given;
            shortForm[0] = std::string("-") + o.shortName;
            EXPECT_EQ(outcome(parse(shortForm).line), outcome(parse(given).line));
        }
        if (o.valueCount() == 0) {
            EXPECT_EQ(outcome(parse({name + "=x"}).line),
                      "error: option '" + name + "' takes no value");
            continue;
        }
        // The first value may be attached; a value left out is named.
        Args attached(given.begin() + 1, given.end());
        attached[0] = name + "=" + attached[0];
        EXPECT_EQ(outcome(parse(attached).line), outcome(parse(given).line));
        EXPECT_NE(outcome(parse({name}).line).find("error: option '" + name + "' needs "),
                  std::string::npos);
        // Shortened to four letters it is still itself, unless that is ambiguous or the name of
        // another option (--load of --load-tolerance).
        const Parsed shortened = parse([&] {
            Args a = given;
            a[0] = name.substr(0, 6);
            return a;
        }());
        const bool another = std::ranges::any_of(cli::options(), [&](const cli::OptionSpec& p) {
            return &p != &o && name.substr(2, 4) == p.name;
        });
        if (shortened.line.error.find("ambiguous") == std::string::npos && !another) {
            EXPECT_EQ(outcome(shortened.line), outcome(parse(given).line));
        }
    }
}

TEST(CliEscape, ShowsWhatWouldDisturbAMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"4.7 kΩ µ ≈ ü", "4.7 kΩ µ ≈ ü"},
        {"\t\n\r\x1b", "\\t\\n\\r\\e"},
        {std::string("\0\x01\x07\x1f\x7f", 5), "\\x00\\x01\\x07\\x1f\\x7f"},
        {"W\r", "W\\r"},
        {"\xc2\x85\xc2\x9b", "\\u0085\\u009b"},   // C1: NEL, CSI
        {"a\u2028b\u2029c", "a\\u2028b\\u2029c"}, // line and paragraph separators
        {"\u202e\u2066\u200f\u061c", "\\u202e\\u2066\\u200f\\u061c"}, // bidirectional controls
        {"\xff\xfe", "\\xff\\xfe"},                                   // not UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},                                   // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                          // a surrogate
        {"12\xe2\x82", "12\\xe2\\x82"},                               // cut inside a character
        {"a\\b", "a\\\\b"}, // so that an escape reads one way only
        {"\"'", "\"'"},
        // Overlong in three and four bytes: '/' and the last code point of the shorter form.
        {"\xe0\x80\xaf\xe0\x9f\xbf", "\\xe0\\x80\\xaf\\xe0\\x9f\\xbf"},
        {"\xf0\x80\x80\xaf\xf0\x8f\xbf\xbf", "\\xf0\\x80\\x80\\xaf\\xf0\\x8f\\xbf\\xbf"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(answers::escaped(text), shown) << text;
    EXPECT_EQ(answers::quoted("W\r"), "\"W\\r\"");
    EXPECT_EQ(answers::quoted("say \"x\""), "\"say \\\"x\\\"\"");
    EXPECT_EQ(answers::quoted("it's a.tsv", '\''), "'it\\'s a.tsv'");
    // What the single mode refuses is exactly what a message would escape, but the backslash.
    for (const auto& [text, shown] : cases)
        if (answers::isValidUtf8(text) && text != "a\\b") {
            EXPECT_EQ(answers::hasControlCharacter(text), answers::escaped(text) != text) << text;
        }
}

// A message quotes a long text by its start, never cut inside a character, and counts the rest;
// the library's refusals quote alike, and the front end escapes what they quote.
TEST(CliEscape, QuotesALongTextByItsStart) {
    const std::string x64(64, 'x');
    EXPECT_EQ(answers::quoted(x64), "\"" + x64 + "\"");
    EXPECT_EQ(answers::quoted(x64 + "y"), "\"" + x64 + "\" (and 1 more byte)");
    EXPECT_EQ(answers::quoted(x64 + "yy", '\''), "'" + x64 + "' (and 2 more bytes)");
    EXPECT_EQ(answers::excerpted(x64 + "yy"), x64 + " (and 2 more bytes)");
    std::string euros; // 3 bytes each: 21 of them are 63 bytes
    for (int i = 0; i < 30; ++i)
        euros += "€";
    EXPECT_EQ(answers::quoted(euros),
              std::string(1, '"').append(euros, 0, 63).append("\" (and 27 more bytes)"));
    std::string ffs, continuations;
    for (int i = 0; i < 64; ++i) {
        ffs += "\\xff";
        continuations += "\\x80";
    }
    EXPECT_EQ(answers::quoted(std::string(100, '\xff')), "\"" + ffs + "\" (and 36 more bytes)");
    EXPECT_EQ(answers::quoted(std::string(100, '\x80')),
              "\"" + continuations + "\" (and 36 more bytes)");

    const std::string hostile(1 << 20, '\x1b');
    std::string shown;
    for (int i = 0; i < 64; ++i)
        shown += "\\e";
    const ResistanceReading reading = parseResistance(hostile);
    EXPECT_EQ(answers::safeRefusal(hostile, reading.refusal),
              "\"" + shown +
                  "\" (and 1048512 more bytes) is not a resistance: write a number of ohms such as "
                  "4700, 4.7e3, 4.7k or 4k7, optionally followed by \u2126 or ohm");
}

// A value written with its prefix or unit, or in resistor notation, becomes the window's entry
// for it: the number's text, its point shifted, in the unit its prefix names or the nearest.
TEST(CliSingleEntries, ValuesAsPeopleWriteThemBecomeTheWindowsEntry) {
    using Q = Quantity;
    const struct {
        Q q;
        std::string text, entry, unit;
    } cases[] = {
        // what the field reads whole stays as typed, in the default unit
        {Q::Resistance, "470", "470", "x10E3(K)"},
        {Q::Volts, " +12 \t", " +12 \t", "V"},
        {Q::Volts, "", "", "V"},
        {Q::Current, "1e-400", "1e-400", "A"},
        {Q::Volts, "1.5e1" + std::string(30, ' '), "1.5e1" + std::string(30, ' '), "V"},
        // resistor notation and the ohm, as the resistor tools read them
        {Q::Resistance, "4k7", "4.7", "x10E3(K)"},
        {Q::Resistance, "4.7k", "4.7", "x10E3(K)"},
        {Q::Resistance, "4.7kΩ", "4.7", "x10E3(K)"},
        {Q::Resistance, "4.7 kohm", "4.7", "x10E3(K)"},
        {Q::Resistance, "4.70 k \u03A9", "4.70", "x10E3(K)"},
        {Q::Resistance, "470R", "470", "x10E0"},
        {Q::Resistance, "470 ohms", "470", "x10E0"},
        {Q::Resistance, "2M2", "2.2", "x10E6(M)"},
        {Q::Resistance, "R47", "0.47", "x10E0"},
        {Q::Resistance, "K47", "0.47", "x10E3(K)"},
        {Q::Resistance, "1G", "1000", "x10E6(M)"},
        {Q::Resistance, "2T2", "2200000", "x10E6(M)"},
        {Q::Resistance, "4L7", "0.0047", "x10E0"},
        {Q::Resistance, "1e3k", "1e3", "x10E3(K)"},
        {Q::Resistance, "2.5e-2 M", "2.5e-2", "x10E6(M)"},
        // a lower-case m before the unit can only be milli
        {Q::Resistance, "4.7 mΩ", "0.0047", "x10E0"},
        {Q::Resistance, "4.7mohm", "0.0047", "x10E0"},
        // signs and zero, as the window takes them
        {Q::Resistance, "-4k7", "-4.7", "x10E3(K)"},
        {Q::Resistance, "0R", "0", "x10E0"},
        // SI prefixes and units: the list's unit when it has the prefix, else the nearest
        {Q::Current, "20mA", "20", "mA"},
        {Q::Current, "20 mA", "20", "mA"},
        {Q::Current, "1.5A", "1.5", "A"},
        {Q::Current, "250 µA", "250", "µA"},
        {Q::Current, "250uA", "250", "µA"},
        {Q::Current, "250 \u03BCA", "250", "µA"},
        {Q::Current, "3 nA", "3", "nA"},
        {Q::Current, "20m", "20", "mA"},
        {Q::Current, "2 kA", "2000", "A"},
        {Q::Current, "0.5kA", "500", "A"},
        {Q::Current, "5 pA", "0.005", "nA"},
        {Q::Volts, "12V", "12", "V"},
        {Q::Volts, "  3.3 mV  ", "3.3", "mV"},
        {Q::Volts, "1kV", "1", "KV"},
        {Q::Volts, "1KV", "1", "KV"},
        {Q::Volts, "-5 V", "-5", "V"},
        {Q::Volts, "2MV", "2000", "KV"},
        {Q::Volts, "7 nV", "0.007", "µV"},
        {Q::Volts, "1.5e3 mV", "1.5e3", "mV"},
        {Q::Volts, ".5 V", "0.5", "V"},
        {Q::Power, "0.5W", "0.5", "W"},
        {Q::Power, "250mW", "250", "mW"},
        {Q::Power, "2kW", "2", "KW"},
        {Q::Power, "1 GW", "1000000", "KW"},
        {Q::Power, "10 nW", "0.010", "µW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const cli::SingleEntry e = cli::singleEntry(c.q, c.text, std::nullopt);
        ASSERT_TRUE(e.ok()) << e.refusal;
        EXPECT_EQ(e.text, c.entry);
        ASSERT_GE(e.unit, 0);
        EXPECT_EQ(scaleOf(c.q).units[static_cast<std::size_t>(e.unit)].utf8Label, c.unit);
    }
    // A unit given for a text read whole is taken; for one that names its own, it is an error.
    EXPECT_EQ(cli::singleEntry(Q::Resistance, "470", 0).unit, 0);
    EXPECT_EQ(cli::singleEntry(Q::Resistance, "1M", 0).refusal,
              "--resistance \"1M\" carries its own unit and does not go with "
              "'--resistance-unit'");
    EXPECT_FALSE(cli::singleEntry(Q::Current, "20mA", 1).ok());
}

// What the field would not read whole is refused: what it reads, and how to write the value.
TEST(CliSingleEntries, TextsNotReadWholeAreRefusedWithAWayToWriteThem) {
    using Q = Quantity;
    const std::string voltage = "write a voltage such as 12, 12V, 3.3 mV or 1.5kV";
    const std::string resistance = "write a resistance with its unit or in resistor notation, "
                                   "such as 470R, 4.7k, 4k7, 2M2 or 4.7 k\u2126";
    const struct {
        Q q;
        std::string text, refusal;
    } cases[] = {
        {Q::Power, "2,5",
         "--power \"2,5\": the field reads 2 and leaves \",5\"; write 2.5, not 2,5"},
        {Q::Current, "1,5 mA",
         "--current \"1,5 mA\": the field reads 1 and leaves \",5 mA\"; write 1.5 mA, not 1,5 mA"},
        {Q::Volts, "12x", "--volts \"12x\": the field reads 12 and leaves \"x\"; " + voltage},
        {Q::Volts, "12v",
         "--volts \"12v\": the field reads 12 and leaves \"v\"; write 12V, not 12v"},
        {Q::Current, "20 ma",
         "--current \"20 ma\": the field reads 20 and leaves \" ma\"; write 20 mA, not 20 ma"},
        {Q::Resistance, "4k7x",
         "--resistance \"4k7x\": the field reads 4 and leaves \"k7x\"; " + resistance},
        {Q::Resistance, "4.7 µΩ",
         "--resistance \"4.7 µΩ\": the field reads 4.7 and leaves \" µΩ\"; " + resistance},
        {Q::Resistance, "4m7",
         "--resistance \"4m7\": the field reads 4 and leaves \"m7\"; \"m\" could mean milli or "
         "mega: write 4M7 for megohms or 4L7 for milliohms"},
        {Q::Resistance, "4.7m",
         "--resistance \"4.7m\": the field reads 4.7 and leaves \"m\"; \"m\" could mean milli or "
         "mega: write 4.7M for megohms or 4.7m\u2126 for milliohms"},
        {Q::Volts, "abc", "--volts \"abc\": the field reads no number; " + voltage},
        {Q::Volts, "inf", "--volts \"inf\": the field reads no number; " + voltage},
        {Q::Power, "\u00A05",
         "--power \"\u00A05\": the field reads no number; write a power such as 0.5, 0.5W, 250 "
         "mW or 2kW"},
        {Q::Current, " -1.5e",
         "--current \" -1.5e\": the field reads -1.5 and leaves \"e\"; write a current such as "
         "0.02, 20mA, 1.5 A or 250 µA"},
        {Q::Volts, "4.7  V",
         "--volts \"4.7  V\": the field reads 4.7 and leaves \"  V\"; " + voltage},
        // the field holds 18 characters
        {Q::Volts, "12345678901234567890",
         "--volts \"12345678901234567890\": the field reads 123456789012345678 (it holds 18 "
         "characters) and leaves \"90\"; write at most 18 characters"},
        {Q::Volts, "0.0000000000000000001",
         "--volts \"0.0000000000000000001\": the field reads 0.0000000000000000 (it holds 18 "
         "characters) and leaves \"001\"; write at most 18 characters, such as 1e-19"},
        {Q::Current, "1234567890123456789 mA",
         "--current \"1234567890123456789 mA\" is 1234567890123456789 in mA, more than the "
         "field's 18 characters; write fewer digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const cli::SingleEntry e = cli::singleEntry(c.q, c.text, std::nullopt);
        EXPECT_EQ(e.refusal, c.refusal);
        EXPECT_EQ(e.text, "");
    }
}

// Single mode reads a resistance in the resistor tools' notation: every text of notations.tsv
// that the field does not read whole is read to the table's value, or refused as the table
// refuses it. Read here where the tools refuse: zero and negative values (the window takes
// them), a lower-case m right before the unit (milli, as nothing else can be meant), and spaces
// around the value; refused here where the tools read it: a decimal comma.
TEST(CliSingleEntries, ResistanceKeepsTheResistorToolsNotation) {
    for (const auto& row : test::loadTable("notations.tsv", 2, 3)) {
        const std::string& text = row.columns[0];
        SCOPED_TRACE(row.where + ": \"" + text + "\"");
        const cli::SingleEntry e = cli::singleEntry(Quantity::Resistance, text, std::nullopt);
        if (e.ok() && e.text == text)
            continue; // read whole by the field, as the window reads it
        if (text.find(',') != std::string::npos) {
            EXPECT_FALSE(e.ok()) << e.text; // the tools' decimal comma: the window wants a point
            continue;
        }
        const bool refused = row.columns[1] == "refused";
        std::string tools = text; // what the tools would read for what single mode reads
        const std::size_t m = tools.find('m');
        const std::string afterM = m == std::string::npos ? "" : tools.substr(m + 1);
        const bool milliOhm = refused && row.columns[2] == "m" &&
                              (afterM.starts_with("\u2126") || afterM.starts_with("\u03A9") ||
                               afterM.starts_with("ohm"));
        if (milliOhm)
            tools[m] = 'L';
        const std::size_t first = tools.find_first_not_of(' ');
        const bool spaced = first != std::string::npos && (first > 0 || tools.back() == ' ');
        if (spaced)
            tools = tools.substr(first, tools.find_last_not_of(' ') - first + 1);
        if (refused && row.columns[2] == "positive") {
            EXPECT_TRUE(e.ok()) << e.refusal;
            continue;
        }
        if (refused && !milliOhm && !(spaced && parseResistance(tools).ok())) {
            EXPECT_FALSE(e.ok()) << e.text;
            continue;
        }
        ASSERT_TRUE(e.ok()) << e.refusal;
        // The entry in its unit (x10E0 … x10E6(M)) is exactly the value.
        const ResistanceReading entry = parseResistance(e.text);
        ASSERT_TRUE(entry.ok()) << entry.refusal;
        const Decimal expected = parseResistance(refused ? tools : row.columns[1]).ohms;
        EXPECT_EQ(entry.ohms.timesPowerOfTen(e.unit), expected) << e.text;
    }
}

TEST(CliSingleEntries, UnitLabels) {
    using Q = Quantity;
    const struct {
        Q q;
        std::string label;
        int unit;
    } cases[] = {
        {Q::Resistance, "x10E3(K)", 3}, {Q::Resistance, "ohm", 0},
        {Q::Resistance, "Ohms", 0},     {Q::Resistance, "Ω", 0},
        {Q::Resistance, "\u03A9", 0},   {Q::Resistance, "kohm", 3},
        {Q::Resistance, "kΩ", 3},       {Q::Resistance, "KOhm", 3},
        {Q::Resistance, "Mohm", 6},     {Q::Resistance, "MΩ", 6},
        {Q::Resistance, "k", -1},       {Q::Resistance, "mohm", -1},
        {Q::Resistance, "K", -1},       {Q::Resistance, "Gohm", -1},
        {Q::Resistance, "", -1},        {Q::Volts, "kV", 0},
        {Q::Volts, "ohm", -1},          {Q::Current, "mA", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::singleUnit(c.q, c.label), c.unit) << c.label;
    // The batch columns keep the window's labels.
    EXPECT_EQ(cli::unitFromLabel(Q::Resistance, "kohm", false), -1);
    EXPECT_EQ(cli::singleUnitLabels(Q::Resistance),
              "x10E0, x10E1, x10E2, x10E3(K), x10E4, x10E5, x10E6(M) (ohm or \u2126 may stand "
              "for x10E0, kohm or k\u2126 for x10E3(K), Mohm or M\u2126 for x10E6(M))");
    EXPECT_EQ(cli::singleUnitLabels(Q::Volts), cli::acceptedLabels(Q::Volts));
}

// What the reader hands on, and in what pieces.
class Recorder final : public cli::LineAnswerer {
public:
    bool answer(std::string_view line, cli::Output& out) override {
        lines.emplace_back(line);
        out.put("ok\n");
        return line != "bad";
    }
    void echoLong(std::string_view piece, cli::Output& out) override {
        pieces.emplace_back(piece);
        LineAnswerer::echoLong(piece, out);
    }
    std::vector<std::string> lines, pieces;
};

struct ReadResult {
    bool read, allAnswered;
    std::string out;
};

ReadResult readThrough(const std::string& input, Recorder& recorder) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
    if (!file || std::fwrite(input.data(), 1, input.size(), file.get()) != input.size() ||
        std::fflush(file.get()) != 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        throw std::runtime_error("cannot write a temporary file");
    cli::StringOutput out;
    cli::LineReader reader(recorder, out);
    const bool read = reader.read(fileno(file.get()), "the test file");
    return {read, reader.allAnswered(), out.str()};
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (const auto& p : pieces)
        text += p;
    return text;
}

TEST(CliLineReader, LineEndsAndTheLastLine) {
    Recorder r;
    const ReadResult result = readThrough("a\r\nb\n\n\r\nc\r\r\nbad\nlast\r", r);
    EXPECT_TRUE(result.read);
    EXPECT_FALSE(result.allAnswered); // "bad"
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a", "b", "", "", "c\r", "bad", "last"}));
    EXPECT_EQ(result.out, "ok\nok\nok\nok\nok\nok\nok\n");
}

// A line is held up to kMaxLineBytes; a longer one is echoed in pieces, each ending on a
// whole character, and refused with its length; the lines after it are answered.
TEST(CliLineReader, ALineTooLongToHoldIsEchoedAndRefused) {
    const std::size_t max = cli::kMaxLineBytes;
    {
        Recorder r;
        const std::string longest(max, 'x');
        const ReadResult result = readThrough(longest + "\r\n" + longest + "\nnext", r);
        EXPECT_TRUE(result.allAnswered);
        EXPECT_EQ(r.lines.size(), 3u);
        EXPECT_TRUE(r.lines[0] == longest && r.lines[1] == longest);
        EXPECT_TRUE(r.pieces.empty());
    }
    {
        Recorder r;
        const std::string tooLong(max + 1, 'x');
        const ReadResult result = readThrough(tooLong + "\nnext\n", r);
        EXPECT_TRUE(result.read);
        EXPECT_FALSE(result.allAnswered);
        EXPECT_EQ(r.lines, std::vector<std::string>{"next"});
        EXPECT_TRUE(joined(r.pieces) == tooLong);
        EXPECT_TRUE(result.out == tooLong + "\t" + cli::longLineFault(max + 1) + "\nok\n");
    }
    {
        // Three-byte characters across every chunk's edge, a CRLF, and then the end of the
        // input in the middle of a second long line.
        Recorder r;
        std::string euros;
        while (euros.size() < 3 * max)
            euros += "€";
        const ReadResult result = readThrough(euros + "\r\nnext\n" + euros, r);
        EXPECT_FALSE(result.allAnswered);
        EXPECT_EQ(r.lines, std::vector<std::string>{"next"});
        for (const auto& piece : r.pieces)
            ASSERT_TRUE(answers::isValidUtf8(piece)) << piece.size();
        EXPECT_TRUE(joined(r.pieces) == euros + euros);
        const std::string fault =
            std::string(1, '\t').append(cli::longLineFault(euros.size())).append(1, '\n');
        EXPECT_TRUE(result.out == euros + fault + "ok\n" + euros + fault);
    }
    EXPECT_EQ(cli::longLineFault(2147483648u),
              "the line is 2147483648 bytes long; at most 1048576 are read");
}

} // namespace
