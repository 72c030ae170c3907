// SPDX-License-Identifier: MIT
#include "zel/answers/networks.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "zel/answers/escape.h"
#include "zel/answers/real_parts.h"
#include "zel/answers/standard.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"
#include "zel/resistors/real_parts.h"

namespace zel::answers {
namespace {

// The stock "-" is standard input, as an input of --batch is.
constexpr std::string_view kStandardInput = "-";

std::string quotedPath(std::string_view path) {
    return path == kStandardInput ? "standard input" : quoted(path, '\'');
}

// The whole file, or why it cannot be had.
struct FileText {
    std::string text;
    Refusal refusal;
};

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
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        if (n < 0) {
            file.refusal = {"cannot read " + quotedPath(path) + ": " + std::strerror(errno), true};
            break;
        }
        if (n == 0)
            break;
        if (file.text.size() + static_cast<std::size_t>(n) > kMaxStockBytes) {
            file.refusal = {quotedPath(path) + " is larger than " +
                            std::to_string(kMaxStockBytes >> 20) +
                            " MiB, more than a stock of parts can be"};
            break;
        }
        file.text.append(chunk, static_cast<std::size_t>(n));
    }
    if (!standardInput)
        ::close(fd);
    if (file.refusal)
        file.text.clear();
    return file;
}

std::string limitText(std::size_t limit) {
    return limit == kMaxPairedParts
               ? "a search of 3 or 4 parts takes at most " + std::to_string(limit) + " parts"
               : "the search takes at most " + std::to_string(limit) + " parts";
}

std::string networkLine(std::size_t count, const Network& network, const Fraction& target,
                        const std::optional<Decimal>& tolerance) {
    const Decimal ohms = roundSignificant(network.value, 6);
    std::string line = std::to_string(count) + "\t" + networkText(network) + "\t" + ohms.text() +
                       "\t" + shortText(ohms) + "\t" + deviation(network.value, target, 4);
    // Series and parallel values rise with every part: the corners are all low, all high.
    if (tolerance) {
        const Bounds bounds = boundsOf(network.value, *tolerance);
        line += "\t" + roundSignificant(bounds.min, 6).text() + "\t" +
                roundSignificant(bounds.max, 6).text();
    }
    return line + "\n";
}

} // namespace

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
        const res::Series& series = seriesOrE96(choice.series);
        parts = seriesParts(decadeOf(series), range.range, limit);
        const std::string where =
            " of " + std::string(series.name) + " in the range " + excerpted(rangeText);
        if (parts.empty())
            return refused("there is no value" + where);
        if (parts.size() > limit)
            return refused("there are more than " + std::to_string(limit) + " values" + where +
                           "; " + limitText(limit));
    }
    if (const std::int64_t digits = digitSpan(parts); digits > kMaxPartDigits)
        return refused("the parts " + excerpted(parts.front().text()) + " to " +
                       excerpted(parts.back().text()) + " need " + std::to_string(digits) +
                       " digits as whole numbers of the finest decimal place among them, more "
                       "than the " +
                       std::to_string(kMaxPartDigits) + " the search works with");
    return {std::move(parts), {}};
}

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

int partsCount(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
}

CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options) {
    SearchCache once;
    return combineAnswer(target, count, choice, options, once);
}

CombineAnswer combineAnswer(std::string_view target, int count, const PartsChoice& choice,
                            const CombineOptions& options, SearchCache& cache) {
    CombineAnswer answer;
    const ResistanceReading reading = parseResistance(target);
    if (!reading.ok()) {
        answer.refusal = {safeRefusal(target, reading.refusal)};
        return answer;
    }
    if (count < 1 || count > 4) {
        answer.refusal = {"a network has 1, 2, 3 or 4 parts"};
        return answer;
    }
    // MIN and MAX when asked for: the lines of a series stay as scripts read them.
    ToleranceOrRefusal tolerance;
    if (options.tolerance)
        tolerance = toleranceFor(options.tolerance, choice);
    if (tolerance.refusal) {
        answer.refusal = std::move(tolerance.refusal);
        return answer;
    }
    PartsOrRefusal chosen =
        choosePartsFor(choice, kCombineRange, count >= 3 ? kMaxPairedParts : kMaxParts);
    if (!chosen.ok()) {
        answer.refusal = std::move(chosen.refusal);
        return answer;
    }
    if (!cache.search || cache.parts != chosen.parts) {
        cache.search.reset(); // the old table goes before the new one is made
        cache.search = std::make_unique<NetworkSearch>(chosen.parts);
        cache.parts = std::move(chosen.parts);
    }
    NetworkSearch& search = *cache.search;
    const Fraction exactTarget = Fraction::of(reading.ohms);
    for (int k = 1; k <= count; ++k) {
        Network network = search.nearest(reading.ohms, k);
        answer.lines +=
            networkLine(static_cast<std::size_t>(k), network, exactTarget, tolerance.percent);
        const bool exact = network.value == exactTarget && !options.every;
        answer.networks.push_back(std::move(network));
        if (exact)
            break;
    }
    return answer;
}

DividerAnswer dividerAnswer(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                            const DividerOptions& options) {
    DividerAnswer answer;
    const VoltageReading in = parseVoltage(vin);
    if (!in.ok()) {
        answer.refusal = {safeRefusal(vin, in.refusal)};
        return answer;
    }
    const VoltageReading wanted = parseVoltage(vout);
    if (!wanted.ok()) {
        answer.refusal = {safeRefusal(vout, wanted.refusal)};
        return answer;
    }
    if (!(wanted.volts < in.volts)) {
        answer.refusal = {"a divider's output must be below its input: VOUT " + quoted(vout) +
                          " is not less than VIN " + quoted(vin)};
        return answer;
    }
    const PartsOrRefusal chosen = choosePartsFor(choice, kDividerRange, kMaxParts);
    if (!chosen.ok()) {
        answer.refusal = chosen.refusal;
        return answer;
    }
    DividerDesignAnswer design =
        dividerDesign(chosen.parts, in.volts, wanted.volts, choice, options);
    answer.pairs = std::move(design.pairs);
    answer.lines = std::move(design.lines);
    answer.refusal = std::move(design.refusal);
    return answer;
}

} // namespace zel::answers
