// SPDX-License-Identifier: MIT
#include "zel/cli/networks.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "zel/cli/escape.h"
#include "zel/cli/modes.h"
#include "zel/cli/real_parts.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/real_parts.h"

namespace zel::cli {
namespace {

// The stock "-" is standard input, as an input of --batch is.
constexpr std::string_view kStandardInput = "-";

std::string quotedPath(std::string_view path) {
    return path == kStandardInput ? "standard input" : quoted(path, '\'');
}

// The whole file, or why it cannot be had.
struct FileText {
    // When `refusal` is set, `text` is empty.
    std::string text;
    Refusal refusal;
};

// Takes "-" as standard input, and reads in chunks to the end since a pipe has no size to ask for
// beforehand.
FileText readFile(std::string_view path) {
    const std::string name(path);
    const bool standardInput = path == kStandardInput;
    const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {{}, {"cannot read " + quotedPath(path) + ": " + std::strerror(errno), true}};
    FileText file;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLIN, 0}; // a parent's non-blocking standard input
            // Waits without a time limit until there is input, then reads again. Going round
            // without the wait would keep the processor busy.
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        if (n < 0) {
            file.refusal = {"cannot read " + quotedPath(path) + ": " + std::strerror(errno), true};
            break;
        }
        if (n == 0)
            break;
        // Tested before the append, so the text never grows past the limit and an endless input is
        // given up. A file of exactly kMaxStockBytes still passes.
        if (file.text.size() + static_cast<std::size_t>(n) > kMaxStockBytes) {
            file.refusal = {quotedPath(path) + " is larger than " +
                            std::to_string(kMaxStockBytes >> 20) +
                            " MiB, more than a stock of parts can be"};
            break;
        }
        file.text.append(chunk, static_cast<std::size_t>(n));
    }
    // Standard input is not ours to close.
    if (!standardInput)
        ::close(fd);
    // Drops what was read before the failure, so that half a stock is never taken for a whole one.
    if (file.refusal)
        file.text.clear();
    return file;
}

// The limit itself tells which search is meant: putCombine passes kMaxPairedParts for 3 or 4 parts
// and kMaxParts otherwise.
std::string limitText(std::size_t limit) {
    return limit == kMaxPairedParts
               ? "a search of 3 or 4 parts takes at most " + std::to_string(limit) + " parts"
               : "the search takes at most " + std::to_string(limit) + " parts";
}

// One line with tabs between its columns: the number of parts, the network, its value to six
// figures, the same in short form and the deviation, then minimum and maximum if a tolerance is
// given. Deviation and bounds come from the exact value, not from the rounded one.
std::string networkLine(std::size_t count, const Network& network, const Fraction& target,
                        const std::optional<Decimal>& tolerance) {
    const Decimal ohms = sixFigures(network.value);
    std::string line = std::to_string(count) + "\t" + networkText(network) + "\t" + ohms.text() +
                       "\t" + shortText(ohms) + "\t" + fourDecimalDeviation(network.value, target);
    // Series and parallel values rise with every part: the corners are all low, all high.
    if (tolerance) {
        const Bounds bounds = boundsOf(network.value, *tolerance);
        line += "\t" + evenFigures(bounds.min, 6).text() + "\t" + evenFigures(bounds.max, 6).text();
    }
    return line + "\n";
}

} // namespace

// Gives the parts a search may use, from the stock if there is one and otherwise from a series
// over a range, E96 when none is named. A list it returns without a refusal is not empty, holds at
// most `limit` parts and has a digit span the search can work with.
PartsOrRefusal choosePartsFor(const PartsChoice& choice, std::string_view defaultRange,
                              std::size_t limit) {
    const auto refused = [](std::string message) {
        return PartsOrRefusal{{}, {std::move(message)}};
    };
    std::vector<Decimal> parts;
    if (choice.stock) {
        const FileText file = readFile(*choice.stock);
        if (file.refusal)
            return {{}, file.refusal};
        StockReading stock = readStock(file.text, limit);
        const std::string name = quotedPath(*choice.stock);
        // Lines count from 1, so 0 means that no line was bad. A bad line is reported before too
        // many or too few parts, as it names the place to mend.
        if (stock.badLine)
            return refused(name + " line " + std::to_string(stock.badLine) + ": " +
                           safeRefusal(stock.badText, stock.refusal));
        if (stock.tooMany)
            return refused(name + " lists more than " + std::to_string(limit) +
                           " different values; " + limitText(limit));
        if (stock.parts.empty())
            return refused(name + " lists no parts: one resistance a line, such as 4.7k");
        parts = std::move(stock.parts);
    } else {
        const std::string_view rangeText = choice.range.value_or(defaultRange);
        const RangeReading range = parseRange(rangeText);
        if (!range.ok())
            return refused(range.refusal);
        const res::Series& series = choice.series ? *choice.series : *res::findSeries("E96");
        parts = seriesParts(decadeOf(series), range.range, limit);
        const std::string where =
            " of " + std::string(series.name) + " in the range " + excerpted(rangeText);
        if (parts.empty())
            return refused("there is no value" + where);
        // More values than the limit are refused, not cut off: a shortened list could miss the
        // nearest network without a word.
        if (parts.size() > limit)
            return refused("there are more than " + std::to_string(limit) + " values" + where +
                           "; " + limitText(limit));
    }
    // Both branches above have refused an empty list, so front and back exist. The span grows with
    // the distance between the largest part and the finest decimal place, so a few parts far apart
    // can be refused where many close ones pass.
    if (const std::int64_t digits = digitSpan(parts); digits > kMaxPartDigits)
        return refused("the parts " + excerpted(parts.front().text()) + " to " +
                       excerpted(parts.back().text()) + " need " + std::to_string(digits) +
                       " digits as whole numbers of the finest decimal place among them, more "
                       "than the " +
                       std::to_string(kMaxPartDigits) + " the search works with");
    return {std::move(parts), {}};
}

// Calls itself for each member and puts brackets round those that are networks themselves. 100 in
// series with 220 and 330 in parallel has the form 100 + (220 | 330).
std::string networkText(const Network& network) {
    if (!network.joint)
        return shortText(network.part);
    const std::string_view joint = *network.joint == Joint::Series ? " + " : " | ";
    std::string text;
    for (const Network& member : network.members) {
        if (!text.empty())
            text += joint;
        text += member.joint ? "(" + networkText(member) + ")" : networkText(member);
    }
    return text;
}

Decimal sixFigures(const Fraction& value) {
    return roundSignificant(value, 6);
}

// The deviation in percent, signed, with four decimals. `reference` must not be zero, as it is
// divided by.
std::string fourDecimalDeviation(const Fraction& value, const Fraction& reference) {
    Fraction percent = distance(value, reference) / reference;
    // Raising the power of ten by 2 multiplies by 100, exactly. For 1010 against 1000, the
    // fraction 0.01 becomes 1 percent.
    percent.exponent += 2;
    // Ten-thousandths as a whole number, written with the point before its last four digits.
    std::string digits = roundDecimals(percent, 4).timesPowerOfTen(4).text();
    // Keeps at least one digit before the point. A deviation of 0.001 percent is 10
    // ten-thousandths, padded to "00010" and written 0.0010; 1 percent is "10000" and needs no
    // padding.
    if (digits.size() < 5)
        digits.insert(0, 5 - digits.size(), '0');
    digits.insert(digits.size() - 4, ".");
    // The sign compares the exact values, so a shortfall too small for four decimals reads
    // -0.0000%, while an exact match reads +0.0000%.
    return (value < reference ? "-" : "+") + digits + "%";
}

// 0 stands for everything that is not a single digit from 1 to 4, such as "", "5" or "12".
int partsCount(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
}

// Puts out one line for each number of parts from 1 to `count`, with the nearest network of each.
// Every refusal comes before any output.
Refusal putCombine(std::string_view target, int count, const PartsChoice& choice, Output& out,
                   const CombineOptions& options) {
    const ResistanceReading reading = parseResistance(target);
    if (!reading.ok())
        return {safeRefusal(target, reading.refusal)};
    if (count < 1 || count > 4)
        return {"a network has 1, 2, 3 or 4 parts"};
    // MIN and MAX when asked for: the lines of a series stay as scripts read them.
    ToleranceOrRefusal tolerance;
    if (options.tolerance)
        tolerance = toleranceFor(options.tolerance, choice);
    if (tolerance.refusal)
        return tolerance.refusal;
    // Networks of 3 or 4 parts have their own limit on the list, so the same stock may pass with a
    // count of 2 and be refused with 3.
    PartsOrRefusal chosen =
        choosePartsFor(choice, kCombineRange, count >= 3 ? kMaxPairedParts : kMaxParts);
    if (!chosen.ok())
        return chosen.refusal;
    // The parts are moved into the search; `chosen.parts` is not to be used after this.
    NetworkSearch search(std::move(chosen.parts));
    const Fraction exactTarget = Fraction::of(reading.ohms);
    std::string lines;
    for (int k = 1; k <= count; ++k) {
        const Network network = search.nearest(reading.ohms, k);
        lines += networkLine(static_cast<std::size_t>(k), network, exactTarget, tolerance.percent);
        // Compared as exact fractions, so a value that merely rounds to the target does not stop
        // the loop. If the stock holds the target itself, one line is printed even with a count of
        // 4, unless `every` asks for the rest.
        if (network.value == exactTarget && !options.every)
            break;
    }
    // The lines are gathered first, so a search that runs out of memory halfway leaves no partial
    // answer.
    out.put(lines);
    return {};
}

Refusal putDivider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                   Output& out, const DividerOptions& options) {
    const VoltageReading in = parseVoltage(vin);
    if (!in.ok())
        return {safeRefusal(vin, in.refusal)};
    const VoltageReading wanted = parseVoltage(vout);
    if (!wanted.ok())
        return {safeRefusal(vout, wanted.refusal)};
    // Equal voltages are refused too. The values are compared as parsed, so 5 and 5.0 count as
    // equal, and the message quotes them as typed.
    if (!(wanted.volts < in.volts))
        return {"a divider's output must be below its input: VOUT " + quoted(vout) +
                " is not less than VIN " + quoted(vin)};
    const PartsOrRefusal chosen = choosePartsFor(choice, kDividerRange, kMaxParts);
    if (!chosen.ok())
        return chosen.refusal;
    return putDividerDesign(chosen.parts, in.volts, wanted.volts, choice, options, out);
}

namespace {

// Turns a tool's result into messages and an exit status. A partial refusal comes first because it
// has lines worth printing: they are flushed before the message, and the status is 1. An
// unreadable file gets no hint to --help, as the command itself was well formed.
int finish(const Refusal& refusal, FileOutput& out) {
    if (refusal.partial) {
        const bool written = out.flush();
        std::fprintf(stderr, "zelcalc-cli: %s\n", refusal.message.c_str());
        return written ? 1 : 2;
    }
    if (refusal.unreadable) {
        std::fprintf(stderr, "zelcalc-cli: %s\n", refusal.message.c_str());
        return 2;
    }
    if (refusal)
        return usageError(refusal.message);
    return out.flush() ? 0 : 2;
}

// The stock takes the place of the series and its range.
std::string stockConflict(const Request& request) {
    if (!request.stock || (!request.series && !request.range))
        return {};
    return std::string("'--stock' does not go with '") + (request.series ? "--series" : "--range") +
           "'";
}

} // namespace

// A tool's lines on standard output, from the parts the request chooses. A search of many
// parts may need more memory than the process may have (ulimit -v): that is said in one line,
// and nothing is written, since a tool puts its lines only once they are all worked out.
int runTool(const Request& request, const PutTool& put) {
    // Checked before the tool runs, so a conflicting request never opens the stock.
    if (const std::string conflict = stockConflict(request); !conflict.empty())
        return usageError(conflict);
    FileOutput out(STDOUT_FILENO);
    try {
        // Catching bad_alloc here, before it reaches `run`, gives the advice to use fewer parts in
        // place of the general message.
        return finish(put(PartsChoice{request.series, request.range, request.stock}, out), out);
    } catch (const std::bad_alloc&) {
        std::fputs("zelcalc-cli: the search needs more memory than it may have; try it with fewer "
                   "parts\n",
                   stderr);
        return 2;
    }
}

int runCombine(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        return putCombine(request.value, request.parts, choice, out,
                          {request.tolerance, request.every});
    });
}

int runDivider(const Request& request) {
    return runTool(request, [&](const PartsChoice& choice, Output& out) {
        // The braces fill DividerOptions by position, so their order must follow its declaration.
        return putDivider(
            request.vin, request.vout, choice, out,
            {request.tolerance, request.vinTolerance, request.load, request.within, request.top});
    });
}

} // namespace zel::cli
