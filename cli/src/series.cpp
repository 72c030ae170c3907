// SPDX-License-Identifier: MIT
// --series alone and --e96: the values of a series' decade, one a line.
#include <unistd.h>

#include "zel/cli/modes.h"
#include "zel/cli/output.h"
#include "zel/cli/resistors.h"
#include "zel/resources/program.h"

namespace zel::cli {

void putSeries(const res::Series& series, Output& out) {
    for (const std::string_view value : series.values) {
        out.put(value);
        out.put('\n');
    }
}

int runSeries(const Request& request) {
    FileOutput out(STDOUT_FILENO);
    putSeries(*request.series, out);
    return out.flush() ? 0 : 2;
}

int runE96(const Request&) {
    FileOutput out(STDOUT_FILENO);
    for (const auto& s : res::e96Strings()) {
        out.put(s.text);
        out.put('\n');
    }
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
