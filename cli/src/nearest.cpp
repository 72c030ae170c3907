// SPDX-License-Identifier: MIT
// --nearest: the standard values next to a resistance, for one value or a list of them.
#include <unistd.h>

#include <cstring>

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

// The columns of a --nearest - line after its text.
template <class Sink> void putColumns(Sink& out, const Found& found) {
    const auto column = [&out](const StandardDigits& ohms, const std::string& deviation) {
        out.put('\t');
        putPlainText(out, ohms.view(), ohms.exponent);
        out.put('\t');
        out.put(deviation);
    };
    column(found.nearest(), found.nearestDeviation());
    column(found.below, found.belowDeviation);
    column(found.above, found.aboveDeviation);
    out.put('\t');
    putBands(out, found.bands);
    out.put('\n');
}

// At least as many bytes as the plain text of `d` takes.
std::size_t textBound(const StandardDigits& d) {
    return d.size + 2 + static_cast<std::size_t>(d.exponent < 0 ? -d.exponent : d.exponent);
}

} // namespace

std::string putNearest(std::string_view value, const res::Series& series, Output& out) {
    Answer answer = nearestAnswer(value, decadeOf(series));
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

bool NearestList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    Found found;
    if (const std::string refusal = findNearest(line, series_, found); !refusal.empty())
        return refuseLine(line, refusal, out);
    out.put(line);
    // The rest in one piece, straight into the buffer, when it holds that much.
    // Nearest is one of the other two: each of those at most twice, and bands of at most 41.
    const std::size_t bound = 64 + 2 * (textBound(found.below) + textBound(found.above) +
                                        found.belowDeviation.size() + found.aboveDeviation.size());
    if (char* room = out.room(bound)) {
        InPlace in{room};
        putColumns(in, found);
        out.commit(in.at);
    } else {
        putColumns(out, found);
    }
    return true;
}

int runNearest(const Request& request) {
    const res::Series& series = answers::seriesOrE96(request.series);
    if (request.value == kFromInput) {
        NearestList list(series);
        return answerLines({}, list); // standard input
    }
    FileOutput out(STDOUT_FILENO);
    if (const std::string refusal = putNearest(request.value, series, out); !refusal.empty())
        return usageError(safeRefusal(request.value, refusal));
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
