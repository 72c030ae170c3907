// SPDX-License-Identifier: MIT
#include "zel/cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <numeric>

#include "zel/answers/escape.h"
#include "zel/answers/utf8.h"
#include "zel/cli/calculator.h"
#include "zel/cli/entries.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"
#include "zel/cli/real_parts.h"
#include "zel/cli/resistors.h"

namespace zel::cli {
namespace {

using Q = Quantity;

// A TEXT or VALUE must be UTF-8 and hold no control character: either would garble the lines
// and columns of the output, or of the message that names it. The message names the option,
// not the text.
std::string faultOfValue(const GivenOption& given) {
    const std::string name = "the value of '" + std::string(given.name) + "'";
    if (!answers::isValidUtf8(given.values[0]))
        return name + " is not valid UTF-8";
    if (answers::hasControlCharacter(given.values[0]))
        return name + " holds a tab, a line break or another control character";
    return {};
}

// Handlers like this one sit in kOptions and run as soon as the option is read, before the mode is
// known. A faulty text is reported and not stored.
template <Quantity q> std::string setText(Request& request, const GivenOption& given) {
    std::string fault = faultOfValue(given);
    if (fault.empty())
        request.texts[indexOf(q)] = given.values[0];
    return fault;
}

template <Quantity q> std::string setUnit(Request& request, const GivenOption& given) {
    const int unit = singleUnit(q, given.values[0]);
    if (unit < 0)
        return "unknown " + optionName(q) + " unit " + answers::quoted(given.values[0]) +
               "; accepted: " + singleUnitLabels(q);
    request.units[indexOf(q)] = unit;
    request.unitsGiven[indexOf(q)] = true;
    return {};
}

// --nearest VALUE, --decode MARKING (either "-" for a list on standard input), --combine TARGET:
// printable.
std::string setValue(Request& request, const GivenOption& given) {
    std::string fault = faultOfValue(given);
    if (fault.empty())
        request.value = given.values[0];
    return fault;
}

// Both values are checked before either is stored. faultOfValue looks only at values[0], so each
// value goes to it in a GivenOption of its own.
std::string setDivider(Request& request, const GivenOption& given) {
    for (int i = 0; i < 2; ++i)
        if (std::string fault = faultOfValue({given.name, {given.values[i]}}); !fault.empty())
            return fault;
    request.vin = given.values[0];
    request.vout = given.values[1];
    return {};
}

std::string setLed(Request& request, const GivenOption& given) {
    for (int i = 0; i < 3; ++i)
        if (std::string fault = faultOfValue({given.name, {given.values[i]}}); !fault.empty())
            return fault;
    request.led = given.values;
    return {};
}

// --tolerance, --vin-tolerance, --load, --within: read by the tool, which names the text.
template <std::optional<std::string_view> Request::*member>
std::string setReal(Request& request, const GivenOption& given) {
    std::string fault = faultOfValue(given);
    if (fault.empty())
        request.*member = given.values[0];
    return fault;
}

// A whole number from 1 to `most` in plain digits, or 0.
int countOf(std::string_view text, int most) {
    if (text.empty() || text.size() > 3 || text.front() == '0')
        return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n <= most ? n : 0;
}

// --top, --count: a whole number from 1 to `most`.
template <int Request::*member, int most>
std::string setCount(Request& request, const GivenOption& given) {
    request.*member = countOf(given.values[0], most);
    if (request.*member == 0)
        return "the value of '" + std::string(given.name) + "' must be a whole number from 1 to " +
               std::to_string(most) + ", not " + answers::quoted(given.values[0]);
    return {};
}

std::string setEvery(Request& request, const GivenOption&) {
    request.every = true;
    return {};
}

std::string setReadable(Request& request, const GivenOption&) {
    request.readable = true;
    return {};
}

std::string setParts(Request& request, const GivenOption& given) {
    request.parts = answers::partsCount(given.values[0]);
    request.partsGiven = true;
    if (request.parts == 0)
        return "the value of '--parts' must be 1, 2, 3 or 4, not " +
               answers::quoted(given.values[0]);
    return {};
}

// Only the bytes are checked here, not the MIN..MAX form.
std::string setRange(Request& request, const GivenOption& given) {
    std::string fault = faultOfValue(given);
    if (fault.empty())
        request.range = given.values[0];
    return fault;
}

std::string setStock(Request& request, const GivenOption& given) {
    request.stock = given.values[0];
    return {};
}

template <class Member, Member Request::*member>
std::string setFile(Request& request, const GivenOption& given) {
    request.*member = given.values[0];
    return {};
}

std::string setSeries(Request& request, const GivenOption& given) {
    request.series = res::findSeries(given.values[0]);
    if (!request.series)
        return "unknown series " + answers::quoted(given.values[0]) +
               "; accepted: " + answers::seriesNames() + ", in upper or lower case";
    return {};
}

using M = Mode;

constexpr OptionSpec kOptions[] = {
    {"volts", 0, {"TEXT"}, {M::Calculate}, false, setText<Q::Volts>},
    {"volts-unit", 0, {"LABEL"}, {M::Calculate}, false, setUnit<Q::Volts>},
    {"current", 0, {"TEXT"}, {M::Calculate}, false, setText<Q::Current>},
    {"current-unit", 0, {"LABEL"}, {M::Calculate}, false, setUnit<Q::Current>},
    {"resistance", 0, {"TEXT"}, {M::Calculate}, false, setText<Q::Resistance>},
    {"resistance-unit", 0, {"LABEL"}, {M::Calculate}, false, setUnit<Q::Resistance>},
    {"power", 0, {"TEXT"}, {M::Calculate}, false, setText<Q::Power>},
    {"power-unit", 0, {"LABEL"}, {M::Calculate}, false, setUnit<Q::Power>},
    {"nearest", 0, {"VALUE"}, {M::Nearest}, true, setValue},
    {"decode", 0, {"MARKING"}, {M::Decode}, true, setValue},
    {"series",
     0,
     {"NAME"},
     {M::Nearest, M::Series, M::Combine, M::Divider, M::Led, M::Labels},
     false,
     setSeries},
    {"combine", 0, {"TARGET"}, {M::Combine}, true, setValue},
    {"divider", 0, {"VIN", "VOUT"}, {M::Divider}, true, setDivider},
    {"led", 0, {"VSUPPLY", "VF", "CURRENT"}, {M::Led}, true, setLed},
    {"eval", 0, {"NETWORK"}, {M::Eval}, true, setValue},
    {"bom", 0, {"FILE"}, {M::Bom}, true, setFile<std::string_view, &Request::value>},
    {"parts", 0, {"N"}, {M::Combine, M::Bom}, false, setParts},
    {"every", 0, {}, {M::Combine}, false, setEvery},
    {"range", 0, {"MIN..MAX"}, {M::Combine, M::Divider, M::Led, M::Labels}, false, setRange},
    {"stock", 0, {"FILE"}, {M::Combine, M::Divider, M::Led, M::Bom, M::Labels}, false, setStock},
    {"labels", 0, {}, {M::Labels}, true, nullptr},
    {"sheet", 0, {"NAME"}, {M::Labels}, false, setReal<&Request::sheet>},
    {"label-size", 0, {"WxH"}, {M::Labels}, false, setReal<&Request::labelSize>},
    {"output",
     0,
     {"FILE"},
     {M::Labels},
     false,
     setFile<std::optional<std::string_view>, &Request::output>},
    {"tolerance",
     0,
     {"PCT"},
     {M::Combine, M::Divider, M::Eval},
     false,
     setReal<&Request::tolerance>},
    {"vin-tolerance", 0, {"PCT"}, {M::Divider}, false, setReal<&Request::vinTolerance>},
    {"load", 0, {"OHMS"}, {M::Divider}, false, setReal<&Request::load>},
    {"within", 0, {"PCT"}, {M::Divider, M::Bom}, false, setReal<&Request::within>},
    {"top", 0, {"N"}, {M::Divider}, false, setCount<&Request::top, answers::kMaxTopPairs>},
    {"count", 0, {"N"}, {M::Led}, false, setCount<&Request::count, answers::kMaxLedCount>},
    {"readable",
     0,
     {},
     {M::Nearest, M::Decode, M::Combine, M::Divider, M::Led, M::Eval},
     false,
     setReadable},
    {"batch", 0, {}, {M::Batch}, true, nullptr},
    {"e96", 0, {}, {M::E96}, true, nullptr},
    {"help", 'h', {}, {M::Help}, true, nullptr},
    {"version", 'V', {}, {M::Version}, true, nullptr},
};

// getopt_long returns kLongBase + row for a long option, the letter for a short one.
constexpr int kLongBase = 0x100;

struct GetoptTable {
    std::vector<option> longs;
    // The '+' stops getopt at the first operand instead of reordering argv. The ':' makes it
    // return ':' for a missing value, which sets that case apart from the '?' of other faults.
    std::string shorts = "+:"; // we take operands ourselves, so options may follow them
};

const GetoptTable& getoptTable() {
    static const GetoptTable table = [] {
        GetoptTable t;
        for (std::size_t i = 0; i < std::size(kOptions); ++i) {
            const OptionSpec& o = kOptions[i];
            // getopt can take one value at most, so --divider is registered with one and
            // parseCommandLine fetches the second.
            const int argument = o.valueCount() ? required_argument : no_argument;
            t.longs.push_back({o.name, argument, nullptr, kLongBase + static_cast<int>(i)});
            if (o.shortName) {
                t.shorts += o.shortName;
                if (o.valueCount())
                    t.shorts += ':';
            }
        }
        // getopt_long finds the end of the list by this row of zeros.
        t.longs.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return table;
}

// Codes from 0x100 are row numbers, lower ones are letters. An unknown long option leaves 0 in
// optopt. Rows without a letter are skipped in the search, or that 0 would match the first of them
// instead of giving null.
const OptionSpec* rowOf(int code) {
    if (code >= kLongBase && code < kLongBase + static_cast<int>(std::size(kOptions)))
        return &kOptions[code - kLongBase];
    for (const OptionSpec& o : kOptions)
        if (o.shortName && o.shortName == code)
            return &o;
    return nullptr;
}

std::string longName(const OptionSpec& o) {
    return std::string("--") + o.name;
}

// The option an argument names, for messages: 'X'.
std::string named(std::string_view text) {
    return answers::quoted(text, '\'');
}

std::string needsValues(const OptionSpec& o) {
    if (o.valueCount() == 1)
        return "option " + named(longName(o)) + " needs a value";
    if (o.valueCount() == 2)
        return "option " + named(longName(o)) + " needs two values, " + std::string(o.values[0]) +
               " and " + std::string(o.values[1]);
    return "option " + named(longName(o)) + " needs three values, " + std::string(o.values[0]) +
           ", " + std::string(o.values[1]) + " and " + std::string(o.values[2]);
}

// The edits from `a` to `b`: characters put in, taken out, changed, or two side by side swapped.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    std::iota(d[0].begin(), d[0].end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// "; did you mean '--volts'?": the options nearest to `name` (no dashes), when they are near
// enough to be a slip: at most two edits, and fewer than half its characters.
std::string nearestOptions(std::string_view name) {
    constexpr std::size_t kMostEdits = 2;
    if (name.size() > 64) // a bounded piece of input; no option is that long
        return {};
    std::size_t best = kMostEdits + 1;
    std::vector<const OptionSpec*> nearest;
    for (const OptionSpec& o : kOptions) {
        const std::size_t edits = editDistance(name, o.name);
        if (edits < best)
            nearest.clear();
        if (edits <= best) {
            best = edits;
            nearest.push_back(&o);
        }
    }
    if (nearest.empty() || 2 * best >= name.size())
        return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i)
        text += (i == 0                    ? ""
                 : i + 1 == nearest.size() ? " or "
                                           : ", ") +
                named(longName(*nearest[i]));
    return text + "?";
}

// Why getopt refused `typed`, a long option that matched no row or more than one.
std::string unknownLongOption(std::string_view typed) {
    const std::string_view name = typed.substr(2, typed.find('=') - 2);
    std::string matches;
    int count = 0;
    for (const OptionSpec& o : kOptions)
        if (std::string_view(o.name).starts_with(name)) {
            matches.append(count++ ? ", " : "").append(longName(o));
        }
    if (count > 1)
        return "option " + named(typed) + " is ambiguous: it may be " + matches;
    return "unknown option " + named(typed) + nearestOptions(name);
}

// The modes that no option names: chosen by the options that belong to them.
Modes impliedModes() {
    Modes implied{};
    for (int m = 0; m < static_cast<int>(Mode::Count); ++m) {
        bool named = false;
        for (const OptionSpec& o : kOptions)
            named = named || (o.namesMode && o.modes.has(static_cast<Mode>(m)));
        if (!named)
            implied = implied | Modes{static_cast<Mode>(m)};
    }
    return implied;
}

std::string conflict(const OptionSpec& later, const OptionSpec& earlier) {
    return named(longName(later)) + " does not go with " + named(longName(earlier));
}

// The options in order, each of them narrowing the modes of `within` that all so far share: the
// first that leaves none, and the first before it that it shares none of them with (else the
// first option); empty when all share one, and then `common` is what they share.
std::string firstConflict(std::span<const OptionSpec* const> options, Modes within, Modes& common) {
    common = within;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Modes next = common & options[i]->modes;
        if (!next.empty()) {
            common = next;
            continue;
        }
        for (std::size_t j = 0; j < i; ++j)
            if ((within & options[i]->modes & options[j]->modes).empty())
                return conflict(*options[i], *options[j]);
        return conflict(*options[i], *options[0]);
    }
    return {};
}

// "--parts goes with --combine": an option of modes that only other options name.
std::string needsNamer(const OptionSpec& given) {
    std::string namers;
    for (const OptionSpec& o : kOptions)
        if (o.namesMode && !(given.modes & o.modes).empty())
            namers += (namers.empty() ? "" : " or ") + longName(o);
    return named(longName(given)) + " goes with " + namers;
}

// The mode of the options given: the one an option names, else the first implied mode that
// every option belongs to.
std::string chooseMode(const std::vector<const OptionSpec*>& given, Mode& mode) {
    std::vector<const OptionSpec*> namers;
    for (const OptionSpec* g : given)
        if (g->namesMode)
            namers.push_back(g);
    Modes common{};
    if (!namers.empty()) {
        // The namers first, then every option against the first of them.
        if (std::string error = firstConflict(namers, Modes::all(), common); !error.empty())
            return error;
        mode = common.first();
        std::vector<const OptionSpec*> all{namers.front()};
        all.insert(all.end(), given.begin(), given.end());
        return firstConflict(all, common, common);
    }
    const Modes implied = impliedModes();
    if (!given.empty() && (implied & given.front()->modes).empty())
        return needsNamer(*given.front());
    std::string error = firstConflict(given, implied, common);
    mode = common.first();
    return error;
}

// Past getopt's end: the operand at optind, or after "--" all that are left. False when there
// are no more.
bool takeOperand(int argc, char** argv, int before, Request& request) {
    if (optind == before + 1 && std::string_view(argv[before]) == "--") {
        request.operands.insert(request.operands.end(), argv + optind, argv + argc);
        return false;
    }
    if (optind >= argc)
        return false;
    request.operands.push_back(argv[optind++]);
    return true;
}

// Why getopt refused `typed` (its return `c`, '?' or ':').
std::string refusedOption(int c, std::string_view typed) {
    const OptionSpec* row = rowOf(optopt);
    if (c == ':' && row)
        return needsValues(*row);
    if (!typed.starts_with("--"))
        return "unknown option " + named(std::string("-") + static_cast<char>(optopt));
    if (row)
        return "option " + named(longName(*row)) + " takes no value";
    return unknownLongOption(typed);
}

// The values of `row` after the one getopt took; false when the arguments end first.
bool takeValues(const OptionSpec& row, int argc, char** argv, GivenOption& values) {
    if (row.valueCount() > 0)
        values.values[0] = optarg;
    for (std::size_t v = 1; v < row.valueCount(); ++v) {
        if (optind >= argc)
            return false;
        values.values[v] = argv[optind++];
    }
    return true;
}

// The mode of a command line whose options were all read, or why there is none.
std::string modeOf(const std::vector<const OptionSpec*>& given, Request& request) {
    if (given.empty() && request.operands.empty())
        return "no quantities given: enter exactly two of --volts, --current, --resistance and "
               "--power";
    if (std::string error = chooseMode(given, request.mode); !error.empty())
        return error;
    if (request.operands.empty() || modeTable()[static_cast<int>(request.mode)].operands)
        return {};
    // --decode brown black red gold: the bands of one marking, unquoted.
    const auto notColour = std::ranges::find_if_not(request.operands, isColourWords);
    const bool bands = request.mode == Mode::Decode && isColourWords(request.value);
    if (bands && notColour == request.operands.end())
        return {};
    return "unexpected argument " + named(bands ? *notColour : request.operands.front());
    return {};
}

} // namespace

Selections Request::defaultUnits() {
    Selections units{};
    for (Quantity q : kQuantities)
        units[indexOf(q)] = scaleOf(q).defaultIndex;
    return units;
}

std::span<const OptionSpec> options() {
    return kOptions;
}

CommandLine parseCommandLine(int argc, char** argv) {
    const GetoptTable& table = getoptTable();
    CommandLine result;
    Request& request = result.request;
    std::vector<const OptionSpec*> given;
    bool help = false;
    auto fail = [&](std::string message) {
        if (result.error.empty())
            result.error = std::move(message);
    };

    optind = 0; // a fresh scan, also after an earlier one
    opterr = 0;
    for (;;) {
        const int before = optind ? optind : 1;
        int index = -1;
        const int c = getopt_long(argc, argv, table.shorts.c_str(), table.longs.data(), &index);
        if (c == -1) {
            if (!takeOperand(argc, argv, before, request))
                break;
            continue;
        }
        if (c == '?' || c == ':') {
            fail(refusedOption(c, argv[before]));
            continue;
        }
        const OptionSpec* row = rowOf(c);
        const std::string name = longName(*row);
        GivenOption values{name, {}};
        if (!takeValues(*row, argc, argv, values)) {
            fail(needsValues(*row));
            continue;
        }
        given.push_back(row);
        help = help || (row->namesMode && row->modes.has(Mode::Help));
        if (row->handle)
            if (std::string error = row->handle(request, values); !error.empty())
                fail(std::move(error));
    }
    if (help) {
        request.mode = Mode::Help;
        result.error.clear();
    } else if (result.ok()) {
        result.error = modeOf(given, request);
    }
    return result;
}

} // namespace zel::cli
