// SPDX-License-Identifier: MIT
// --nearest: the standard values next to a resistance, for one value or a list of them.
#include <unistd.h>

#include <cstring>

#include "zel/cli/format.h"
#include "zel/cli/lines.h"
#include "zel/cli/modes.h"
#include "zel/cli/output.h"
#include "zel/cli/resistors.h"

namespace zel::cli {
namespace {

// A line written in place, into the room an output buffer gave for it.
struct InPlace {
    char* at;
    void put(char c) { *at++ = c; }
    void put(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
};

// At least as many bytes as the plain text of `d` takes.
std::size_t textBound(const answers::StandardDigits& d) {
    return d.size + 2 + static_cast<std::size_t>(d.exponent < 0 ? -d.exponent : d.exponent);
}

} // namespace

std::string putNearest(std::string_view value, const res::Series& series, Output& out,
                       Numbers numbers) {
    answers::NearestAnswer answer = answers::nearestAnswer(value, answers::decadeOf(series));
    if (!answer.ok())
        return std::move(answer.refusal.message);
    putNearestLines(answer, out, numbers);
    return {};
}

bool NearestList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    answers::Found found;
    if (const std::string refusal = answers::findNearest(line, series_, found); !refusal.empty())
        return refuseLine(line, refusal, out);
    out.put(line);
    // The rest in one piece, straight into the buffer, when it holds that much.
    // Three values with their deviations, and bands of at most 41.
    const std::size_t bound = 64 + textBound(found.nearest()) + found.nearestDeviation().size() +
                              textBound(found.below) + textBound(found.above) +
                              found.belowDeviation.size() + found.aboveDeviation.size();
    if (char* room = out.room(bound)) {
        InPlace in{room};
        putNearestColumns(in, found);
        out.commit(in.at);
    } else {
        putNearestColumns(out, found);
    }
    return true;
}

int runNearest(const Request& request) {
    const res::Series& series = answers::seriesOrE96(request.series);
    if (request.value == kFromInput && request.readable)
        return usageError(kReadableList);
    if (request.value == kFromInput) {
        NearestList list(series);
        return answerLines({}, list); // standard input
    }
    FileOutput out(STDOUT_FILENO);
    if (const std::string refusal = putNearest(request.value, series, out, numbersOf(request));
        !refusal.empty())
        return usageError(refusal);
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
