// SPDX-License-Identifier: MIT
// Standard resistor values for the command line: a series' decade, the nearest standard values
// to a typed resistance, and what a marking says, one value or a list of them a line.
#pragma once

#include <string>
#include <string_view>

#include "zel/answers/standard.h"
#include "zel/cli/format.h"
#include "zel/cli/lines.h"
#include "zel/cli/output.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/nearest.h"
#include "zel/resources/series.h"

namespace zel::cli {

// The decade of `series`, one value a line.
void putSeries(const res::Series& series, Output& out);

// The four lines (three when the value has no colour code) of `--nearest`. Puts nothing and
// returns the reason, safe to show, when `value` is not a resistance; returns an empty text
// otherwise.
std::string putNearest(std::string_view value, const res::Series& series, Output& out,
                       Numbers numbers = Numbers::Plain);

// The lines of `--decode`, or the reason, as putNearest.
std::string putDecode(std::string_view marking, Output& out, Numbers numbers = Numbers::Plain);

// `--nearest -` and `--decode -`: one answer a line, each line of input (without its line end)
// giving one line out. A value that is read gives its text as given, then the answer's columns,
// tab-separated:
//   nearest: NEAREST DEVIATION BELOW DEVIATION ABOVE DEVIATION BANDS (OHMS; BANDS may be empty)
//   decode:  OHMS TOLERANCE TEMPCO (either of the last two may be empty)
// One that is not gives the text, escaped (escape.h), a tab and "Error: " with the reason. An
// empty line, or one that begins with '#', is copied as it is, as --batch does. A line too
// long to hold is echoed escaped, then refused with its length.
class ListAnswerer : public LineAnswerer {
public:
    void echoLong(std::string_view piece, Output& out) override;
    bool refuseLong(std::uint64_t length, Output& out) override;

protected:
    // The line, escaped, and the reason; false.
    static bool refuseLine(std::string_view line, std::string_view refusal, Output& out);
};

// The value that reads the values from standard input instead, one a line.
inline constexpr std::string_view kFromInput = "-";

class NearestList final : public ListAnswerer {
public:
    explicit NearestList(const res::Series& series) : series_(answers::decadeOf(series)) {}
    bool answer(std::string_view line, Output& out) override;

private:
    StandardSeries series_;
};

class DecodeList final : public ListAnswerer {
public:
    DecodeList();
    bool answer(std::string_view line, Output& out) override;

private:
    std::span<const std::string_view> e96_;
};

} // namespace zel::cli
