// SPDX-License-Identifier: MIT
// Batch throughput of zelcalc-cli: generates a file of rows (1,000,000 unless told), feeds it to
// `zelcalc-cli --batch` several times and reports rows per second, the ratio of its time to the
// floor program's (batch_floor, the least each row needs, same output), and the program's peak
// resident memory against a run of 10,000 rows: streaming keeps it flat. Not a test: run it
// by hand.
//   batch_throughput [rows] [runs]
//   batch_throughput --rows N > rows.tsv    only the rows, e.g. for valgrind --tool=callgrind
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch_rows.h"
#include "harness.h"

using namespace zel::bench;

namespace {

// A block at a time: holding both outputs would leave the heap large, and a forked child's peak
// memory counts what the parent holds.
bool sameFiles(const std::string& a, const std::string& b) {
    std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
    return inA && inB &&
           std::equal(std::istreambuf_iterator<char>(inA), {}, std::istreambuf_iterator<char>(inB),
                      {});
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--rows") {
        const std::string text = makeRows(std::atol(argv[2]));
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 2;
    }
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::vector<std::string> cliCommand{ZELCALC_CLI, "--batch"},
        floorCommand{ZEL_BATCH_FLOOR};
    const std::string path = writeTempFile("zelcalc-batch", makeRows(rows));

    // The floor must show exactly what the program shows, or the comparison means nothing.
    const std::string shown = path + ".cli", floorShown = path + ".floor";
    runOnce(cliCommand, path, shown);
    runOnce(floorCommand, path, floorShown);
    const bool same = sameFiles(shown, floorShown);
    unlink(shown.c_str());
    unlink(floorShown.c_str());
    if (!same) {
        unlink(path.c_str());
        std::fprintf(stderr, "batch_floor's output differs from zelcalc-cli's\n");
        return 2;
    }

    // Alternate the two, so that a change in the machine's load touches both alike.
    std::vector<double> seconds, floorSeconds, cpuSeconds, floorCpuSeconds;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(cliCommand, path);
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakKiB);
        const Run floorRun = runOnce(floorCommand, path);
        floorSeconds.push_back(floorRun.seconds);
        floorCpuSeconds.push_back(floorRun.cpuSeconds);
    }
    unlink(path.c_str());
    const std::string small = writeTempFile("zelcalc-batch", makeRows(10000));
    const long smallPeak = runOnce(cliCommand, small).peakKiB;
    unlink(small.c_str());

    const double cli = median(seconds), floor = median(floorSeconds);
    std::printf("rows %ld, runs %d\n", rows, runs);
    std::printf("zelcalc-cli --batch: median %.3f s = %.2f million rows/s\n", cli,
                rows / cli / 1e6);
    std::printf("batch_floor:         median %.3f s = %.2f million rows/s\n", floor,
                rows / floor / 1e6);
    std::printf("ratio to the floor: %.2f\n", cli / floor);
    const double cliCpu = median(cpuSeconds), floorCpu = median(floorCpuSeconds);
    std::printf("processor time: median %.3f s against %.3f s, ratio %.2f\n", cliCpu, floorCpu,
                cliCpu / floorCpu);
    std::printf("peak resident memory: %ld KiB for %ld rows, %ld KiB for 10000 rows\n", peak, rows,
                smallPeak);
    return 0;
}
