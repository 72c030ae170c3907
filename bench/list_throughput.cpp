// SPDX-License-Identifier: MIT
// The resistor tools over a list against the calculator's batch: generates 1,000,000 (unless
// told) values as people type them, as many markings, as many values of 17 digits as programs
// print them, and as many batch rows, feeds them to `zelcalc-cli --nearest -`, `--decode -` and
// `--batch` in turn, several times, and reports each one's median time and the list modes'
// ratio to the batch. Not a test: run it by hand.
//   list_throughput [lines] [runs]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "batch_rows.h"
#include "harness.h"

namespace {

using namespace zel::bench;

std::string makeValues(long lines) {
    static const char* const forms[] = {"%g", "%gk", "%gM", "%gR", "%ge3", "%g ohm"};
    std::mt19937 random(3);
    std::string text;
    char value[64];
    for (long i = 0; i < lines; ++i) {
        const double mantissa = (random() % 9999 + 1) / (random() % 2 ? 100.0 : 10.0);
        std::snprintf(value, sizeof value, forms[random() % std::size(forms)], mantissa);
        text.append(value).append("\n");
    }
    return text;
}

// Doubles as programs print them, to 17 significant digits: where a deviation's rounding needs
// more than 64-bit arithmetic.
std::string makeLongValues(long lines) {
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::string text;
    char value[64];
    for (long i = 0; i < lines; ++i) {
        std::snprintf(value, sizeof value, "%.16e", mantissa(random) * 1e3);
        text.append(value).append("\n");
    }
    return text;
}

std::string makeMarkings(long lines) {
    static const char* const colours[] = {"black", "brown", "red",    "orange", "yellow",
                                          "green", "blue",  "violet", "grey",   "white"};
    static const char* const tolerances[] = {"gold", "silver", "brown", "red", "green"};
    static const char* const letters = "ZYXSABHCDEF";
    std::mt19937 random(5);
    std::string text;
    char code[16];
    for (long i = 0; i < lines; ++i) {
        switch (random() % 4) {
        case 0: // four or five bands
        case 1: {
            const int digits = random() % 2 ? 2 : 3;
            text += colours[1 + random() % 9];
            for (int d = 1; d < digits; ++d)
                text.append(" ").append(colours[random() % 10]);
            text.append(" ").append(colours[random() % 8]);
            text.append(" ").append(tolerances[random() % 5]);
            break;
        }
        case 2: // three or four digits
            std::snprintf(code, sizeof code, random() % 2 ? "%03u" : "%04u",
                          static_cast<unsigned>(random() % (random() % 2 ? 1000 : 10000)));
            text += code;
            break;
        default: // the three-character code
            std::snprintf(code, sizeof code, "%02u%c", static_cast<unsigned>(random() % 96 + 1),
                          letters[random() % 11]);
            text += code;
        }
        text += '\n';
    }
    return text;
}

std::string writeFile(const std::string& text) {
    return writeTempFile("zelcalc-list", text);
}

} // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    struct Mode {
        const char* name;
        std::vector<std::string> command;
        std::string input;
        std::vector<double> seconds;
    } modes[] = {
        {"--batch", {ZELCALC_CLI, "--batch"}, writeFile(makeRows(lines)), {}},
        {"--nearest - (E96)", {ZELCALC_CLI, "--nearest", "-"}, writeFile(makeValues(lines)), {}},
        {"--nearest - --series E192", {ZELCALC_CLI, "--nearest", "-", "--series", "E192"}, {}, {}},
        {"--decode -", {ZELCALC_CLI, "--decode", "-"}, writeFile(makeMarkings(lines)), {}},
        {"--nearest - (17 digits)",
         {ZELCALC_CLI, "--nearest", "-"},
         writeFile(makeLongValues(lines)),
         {}},
    };
    modes[2].input = modes[1].input;
    // In turn, so that a change in the machine's load touches all alike.
    for (int i = 0; i < runs; ++i)
        for (Mode& mode : modes)
            mode.seconds.push_back(runOnce(mode.command, mode.input).seconds);
    unlink(modes[0].input.c_str());
    unlink(modes[1].input.c_str());
    unlink(modes[3].input.c_str());
    unlink(modes[4].input.c_str());

    const double batch = median(modes[0].seconds);
    std::printf("lines %ld, runs %d\n", lines, runs);
    for (const Mode& mode : modes) {
        const double seconds = median(mode.seconds);
        std::printf("zelcalc-cli %-26s median %.3f s = %.2f million lines/s, %.2f x --batch\n",
                    mode.name, seconds, lines / seconds / 1e6, seconds / batch);
    }
    return 0;
}
