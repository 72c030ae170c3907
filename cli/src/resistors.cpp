// SPDX-License-Identifier: MIT
#include "zel/cli/resistors.h"

#include <cstring>

#include "zel/cli/escape.h"
#include "zel/resistors/markings.h"

namespace zel::cli {
namespace {

// A list line that cannot be read: its text and the reason, both safe to show.
bool putError(std::string_view line, std::string_view refusal, Output& out) {
    out.put(escaped(line));
    out.put("\tError: ");
    out.put(safeRefusal(line, refusal));
    out.put('\n');
    return false;
}

bool refuseLongLine(std::uint64_t length, Output& out) {
    out.put("\tError: ");
    out.put(longLineFault(length));
    out.put('\n');
    return false;
}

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

void putSeries(const res::Series& series, Output& out) {
    for (const std::string_view value : series.values) {
        out.put(value);
        out.put('\n');
    }
}

std::string putNearest(std::string_view value, const res::Series& series, Output& out) {
    Answer answer = nearestAnswer(value, decadeOf(series));
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

std::string putDecode(std::string_view marking, Output& out) {
    Answer answer = decodeAnswer(marking);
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
        return putError(line, refusal, out);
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

void ListAnswerer::echoLong(std::string_view piece, Output& out) {
    out.put(escaped(piece));
}

bool ListAnswerer::refuseLong(std::uint64_t length, Output& out) {
    return refuseLongLine(length, out);
}

DecodeList::DecodeList() : e96_(e96Values()) {}

bool DecodeList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    const MarkingReading reading = readMarking(line, e96_);
    if (!reading.ok())
        return putError(line, reading.refusal, out);
    out.put(line);
    out.put('\t');
    putPlainText(out, reading.ohms.digits(), reading.ohms.exponent());
    out.put('\t');
    if (reading.tolerancePercent)
        out.put(toleranceText(*reading.tolerancePercent));
    out.put('\t');
    if (reading.tempcoPpmPerKelvin)
        out.put(tempcoText(*reading.tempcoPpmPerKelvin));
    out.put('\n');
    return true;
}

} // namespace zel::cli
