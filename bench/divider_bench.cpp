// SPDX-License-Identifier: MIT
// `zelcalc-cli --divider VIN VOUT --within 1 --top 20` and `--top 20` alone over E192 from 1 Ω
// to 10 MΩ (±0.5 %), for fixed wanted outputs, against divider_floor, the same search in doubles
// alone. First checks that the floor ranks the same pairs; then runs the program and the floor
// alternately, a process per output as a user would, and reports the medians and their ratio.
// Then the in-process cost of the exact ranking alone. Not a test: run it by hand.
//   divider_bench [runs]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "zel/resistors/divider_design.h"
#include "zel/resistors/parts.h"
#include "zel/resources/series.h"

#include "harness.h"

namespace {

using namespace zel;
using bench::median;
using bench::Run;
using bench::runOnce;
using Args = std::vector<std::string>;

// Inputs and outputs as designers ask for them: regulators' references, logic levels.
constexpr const char* kOutputs[][2] = {
    {"12", "5"},   {"12", "3.3"}, {"5", "3.3"},  {"24", "1.25"}, {"3.3", "0.8"},
    {"48", "2.5"}, {"9", "1.8"},  {"15", "0.6"}, {"5", "1.235"}, {"230", "4.096"},
};

Args programArgs(const char* vin, const char* vout, bool within) {
    Args args{ZELCALC_CLI, "--divider", vin,      vout,    "--series",
              "E192",      "--range",   "1..10M", "--top", "20"};
    if (within)
        args.insert(args.end(), {"--within", "1"});
    return args;
}

Args floorArgs(const std::string& file, const char* vin, const char* vout, bool within) {
    return {ZEL_DIVIDER_FLOOR, file, vin, vout, "0.5", within ? "1" : "0", "20"};
}

// The floor's "R1 R2" lines against our rank lines' R1 and R2, as numbers.
bool sameRanking(const std::string& ours, const std::string& floor) {
    std::vector<std::pair<double, double>> a, b;
    for (std::size_t at = 0; at < ours.size();) {
        const std::size_t end = ours.find('\n', at);
        const std::string line = ours.substr(at, end - at);
        const std::size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1),
                          t3 = line.find('\t', t2 + 1);
        a.emplace_back(std::atof(line.substr(t1 + 1, t2 - t1 - 1).c_str()),
                       std::atof(line.substr(t2 + 1, t3 - t2 - 1).c_str()));
        at = end + 1;
    }
    double x, y;
    int used = 0;
    const char* text = floor.c_str();
    while (std::sscanf(text, "%lf %lf\n%n", &x, &y, &used) == 2) {
        b.emplace_back(x, y);
        text += used;
    }
    return a == b;
}

std::string slurp(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const res::Series& e192 = *res::findSeries("E192");
    const std::vector<Decimal> parts =
        seriesParts({e192.values, e192.figures, e192.tolerancePermille},
                    {Decimal("1", 0), Decimal("1", 7)}, kMaxParts);
    std::string list;
    for (const Decimal& part : parts)
        list += part.text() + "\n";
    const std::string file = bench::writeTempFile("divider-bench", list);
    const std::string ours = file + ".ours", theirs = file + ".floor";

    for (const bool within : {true, false}) {
        for (const auto& [vin, vout] : kOutputs) {
            runOnce(programArgs(vin, vout, within), {}, ours);
            runOnce(floorArgs(file, vin, vout, within), {}, theirs);
            if (!sameRanking(slurp(ours), slurp(theirs))) {
                std::fprintf(stderr, "the floor ranks other pairs for %s V to %s V\n", vin, vout);
                return 1;
            }
        }
        const bench::Alternated t = bench::alternate(runs, std::size(kOutputs), [&](std::size_t i) {
            return std::pair<Args, Args>{programArgs(kOutputs[i][0], kOutputs[i][1], within),
                                         floorArgs(file, kOutputs[i][0], kOutputs[i][1], within)};
        });
        const std::size_t n = std::size(kOutputs);
        std::printf("E192, 1..10M, %zu parts, --top 20%s: the floor ranks the same pairs for all "
                    "%zu outputs\n",
                    parts.size(), within ? " --within 1" : "", n);
        std::printf("  zelcalc-cli: %.2f ms an output (processor %.2f ms)\n", 1e3 * t.program / n,
                    1e3 * t.programCpu / n);
        std::printf("  floor:       %.2f ms an output (processor %.2f ms)\n", 1e3 * t.floor / n,
                    1e3 * t.floorCpu / n);
        std::printf("  ratio to the floor: %.2f (processor time %.2f), median of %d runs\n",
                    t.program / t.floor, t.programCpu / t.floorCpu, runs);
    }

    // In-process: the search and the exact ranking alone, without starting a program.
    for (const bool within : {true, false}) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            for (const auto& [vin, vout] : kOutputs) {
                DividerQuery q{*parsePlainDecimal(vin),
                               *parsePlainDecimal(vout),
                               Decimal("5", -1),
                               std::nullopt,
                               std::nullopt,
                               std::nullopt,
                               20};
                if (within)
                    q.within = Decimal("1", 0);
                if (designDivider(parts, q).pairs.empty())
                    return 1;
            }
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::printf("designDivider in-process, --top 20%s: %.3f ms an output\n",
                    within ? " --within 1" : "", 1e3 * median(times) / std::size(kOutputs));
    }
    unlink(file.c_str());
    unlink(ours.c_str());
    unlink(theirs.c_str());
    return 0;
}
