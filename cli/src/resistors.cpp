// SPDX-License-Identifier: MIT
#include "zel/cli/resistors.h"

namespace zel::cli {

std::string seriesNames() {
    std::string names;
    for (const res::Series& s : res::eSeries())
        names.append(names.empty() ? "" : ", ").append(s.name);
    return names;
}

SeriesDecade decadeOf(const res::Series& series) {
    return {series.values, series.figures, series.tolerancePermille};
}

void putSeries(const res::Series& series, Output& out) {
    for (const std::string_view value : series.values) {
        out.put(value);
        out.put('\n');
    }
}

std::string putNearest(std::string_view value, const res::Series& series, Output& out) {
    NearestAnswer answer = nearestAnswer(value, decadeOf(series));
    if (!answer.ok())
        return std::move(answer.refusal);
    out.put(answer.lines);
    return {};
}

} // namespace zel::cli
