// SPDX-License-Identifier: MIT
// The least a batch row needs, for comparison with `zelcalc-cli --batch`: split the columns,
// match the units, read the two entries, solve, range, format, and one buffered write. No
// checks for faults, no UTF-8, no streaming: it takes well-formed rows, as batch_throughput
// makes them, and gives the same output.
//   batch_floor < rows > shown
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

#include "zel/engine/display.h"
#include "zel/engine/reading.h"
#include "zel/engine/solving.h"

int main() {
    using namespace zel;
    std::string input;
    char chunk[1 << 16];
    for (ssize_t n; (n = ::read(STDIN_FILENO, chunk, sizeof chunk)) > 0;)
        input.append(chunk, static_cast<std::size_t>(n));

    std::string output;
    output.reserve(input.size() * 2);
    std::array<DisplayText, 2> shownTexts;
    std::string_view rest(input);
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);

        std::array<std::string_view, 8> columns;
        std::size_t start = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            const std::size_t tab = line.find('\t', start);
            columns[i] = line.substr(start, tab - start);
            start = tab + 1;
        }
        Cells cells;
        Selections units;
        for (Quantity q : kQuantities) {
            const int i = indexOf(q);
            cells[i] = readField(columns[2 * i]);
            units[i] = findUnit(q, columns[2 * i + 1]);
        }
        const auto results = solve(*findCase(cells), cells, units);
        std::array<std::string_view, 4> texts{columns[0], columns[2], columns[4], columns[6]};
        for (std::size_t r = 0; r < 2; ++r) {
            const int i = indexOf(results[r].quantity);
            const Shown shown = autoRange(results[r].quantity, results[r].value);
            units[i] = shown.unitIndex;
            shownTexts[r].assign(shown.value);
            texts[i] = shownTexts[r].view();
        }
        for (Quantity q : kQuantities) {
            const int i = indexOf(q);
            output += texts[i];
            output += '\t';
            output += scaleOf(q).units[static_cast<std::size_t>(units[i])].utf8Label;
            output += i == 3 ? '\n' : '\t';
        }
    }
    for (std::size_t done = 0; done < output.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, output.data() + done, output.size() - done);
        if (n <= 0)
            return 2;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}
