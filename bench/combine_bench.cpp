// SPDX-License-Identifier: MIT
// `zelcalc-cli --combine TARGET --parts 4` for 20 fixed targets, over E96 and E192 from 1 Ω to
// 10 MΩ, against combine_floor, the same search in doubles alone. First checks that the floor
// finds, for every target and count of parts, a network exactly as near as ours; then runs the
// program and the floor alternately, a process per target as a user would, and reports the
// medians, their ratio and the program's peak resident memory. Then the peak of one process
// that searches the 20 targets ten times over (it must stay flat), and `--divider` over E192.
// Not a test: run it by hand.
//   combine_bench [runs]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zel/cli/resistors.h"
#include "zel/resistors/networks.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"
#include "zel/resources/series.h"

#include "harness.h"

namespace {

using namespace zel;
using bench::median;
using bench::Run;
using bench::runOnce;
using Args = std::vector<std::string>;

// Ten significant figures over all seven decades, finer than 0.01 Ω: no sum of standard parts
// reaches them, so every count of parts is searched.
constexpr const char* kTargets[] = {
    "1.234567891", "3.141592654", "27.18281828", "14.14213562", "173.2050808",
    "223.6067977", "316.227766",  "1234.567891", "3141.592654", "4711.081542",
    "6180.339887", "9876.543211", "12345.67891", "57295.77951", "86602.54038",
    "299792.4581", "602214.0763", "1618033.989", "2718281.829", "6674301.527",
};

Decimal ohms(const std::string& text) {
    const ResistanceReading reading = parseResistance(text);
    if (!reading.ok()) {
        std::fprintf(stderr, "%s\n", reading.refusal.c_str());
        std::exit(1);
    }
    return reading.ohms;
}

// The floor's prefix form: "+ a | b c" is a + (b | c).
Network parsePrefix(std::istringstream& in) {
    std::string token;
    in >> token;
    if (token == "+" || token == "|") {
        Network a = parsePrefix(in);
        Network b = parsePrefix(in);
        return joined(token == "+" ? Joint::Series : Joint::Parallel, {std::move(a), std::move(b)});
    }
    return single(ohms(token));
}

std::vector<Decimal> partsOf(const res::Series& series) {
    return seriesParts(answers::decadeOf(series), {ohms("1"), ohms("10M")}, kMaxPairedParts);
}

Args programArgs(const char* series, const char* target) {
    return {ZELCALC_CLI, "--combine", target,    "--parts", "4",
            "--series",  series,      "--range", "1..10M"};
}

// For every target and count of parts, the floor's network must be exactly as near as ours.
bool floorAgrees(const char* name, const std::vector<Decimal>& parts, const std::string& file) {
    Args args{ZEL_COMBINE_FLOOR, file, "--print"};
    args.insert(args.end(), std::begin(kTargets), std::end(kTargets));
    const std::string printed = file + ".print";
    runOnce(args, {}, printed);
    std::ifstream lines(printed);
    unlink(printed.c_str()); // still open for reading
    NetworkSearch search(parts);
    bool agrees = true;
    for (const char* target : kTargets) {
        const Fraction t = Fraction::of(ohms(target));
        for (int k = 1, exact = 0; k <= 4 && !exact; ++k) {
            std::string line;
            std::getline(lines, line);
            std::istringstream in(line);
            int count = 0;
            double distance = 0;
            in >> count >> distance;
            const Network floor = parsePrefix(in);
            const Network ours = search.nearest(ohms(target), k);
            exact = ours.value == t; // the program stops there, and so does the floor
            if (count != k || floor.partCount() != static_cast<std::size_t>(k) ||
                zel::distance(floor.value, t) != zel::distance(ours.value, t)) {
                std::fprintf(stderr, "%s %s, %d parts: the floor gives %s\n", name, target, k,
                             line.c_str());
                agrees = false;
            }
        }
    }
    return agrees;
}

// One process searching the targets `rounds` times over; its peak after the first round and
// after the last, in KiB.
std::pair<long, long> peakAsTargetsRepeat(const std::vector<Decimal>& parts, int rounds) {
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(3);
    const pid_t pid = fork();
    if (pid == 0) {
        NetworkSearch search(parts);
        long peaks[2] = {0, 0};
        for (int round = 0; round < rounds; ++round) {
            for (const char* target : kTargets)
                for (int k = 1; k <= 4; ++k)
                    search.nearest(ohms(target), k);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            peaks[round == 0 ? 0 : 1] = usage.ru_maxrss;
        }
        if (write(fds[1], peaks, sizeof peaks) != sizeof peaks)
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    long peaks[2] = {0, 0};
    if (read(fds[0], peaks, sizeof peaks) != sizeof peaks)
        std::exit(1);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return {peaks[0], peaks[1]};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    for (const char* name : {"E96", "E192"}) {
        const std::vector<Decimal> parts = partsOf(*res::findSeries(name));
        std::string partList;
        for (const Decimal& part : parts)
            partList.append(part.text()).append("\n");
        const std::string file = bench::writeTempFile("combine-bench", partList);
        if (!floorAgrees(name, parts, file)) {
            std::fprintf(stderr, "the floor does not find networks as near as ours\n");
            return 1;
        }
        const bench::Alternated t = bench::alternate(runs, std::size(kTargets), [&](std::size_t i) {
            return std::pair<Args, Args>{programArgs(name, kTargets[i]),
                                         {ZEL_COMBINE_FLOOR, file, kTargets[i]}};
        });
        const std::size_t n = std::size(kTargets);
        std::printf("%s, 1..10M: %zu parts, %zu two-part values; the floor agrees on all %zu "
                    "targets, 1 to 4 parts\n",
                    name, parts.size(), parts.size() * (parts.size() + 1), n);
        std::printf("  zelcalc-cli --combine T --parts 4: %.1f ms a target (processor %.1f ms), "
                    "peak %ld KiB\n",
                    1e3 * t.program / n, 1e3 * t.programCpu / n, t.programPeakKiB);
        std::printf("  combine_floor T:                   %.1f ms a target (processor %.1f ms), "
                    "peak %ld KiB\n",
                    1e3 * t.floor / n, 1e3 * t.floorCpu / n, t.floorPeakKiB);
        std::printf("  ratio to the floor: %.2f (processor time %.2f), median of %d runs\n",
                    t.program / t.floor, t.programCpu / t.floorCpu, runs);
        if (std::string(name) == "E192") {
            const auto [first, last] = peakAsTargetsRepeat(parts, 10);
            std::printf("  one process, the 20 targets 10 times over (800 searches): peak %ld "
                        "KiB after the first round, %ld KiB after the last\n",
                        first, last);
        }
        unlink(file.c_str());
    }

    std::vector<double> divider;
    long peak = 0;
    for (int run = 0; run < runs; ++run) {
        const Run r = runOnce(
            {ZELCALC_CLI, "--divider", "12", "3.3", "--series", "E192", "--range", "1..10M"});
        divider.push_back(r.seconds);
        peak = std::max(peak, r.peakKiB);
    }
    std::printf("zelcalc-cli --divider 12 3.3 --series E192 --range 1..10M: %.1f ms, peak %ld "
                "KiB (median of %d)\n",
                1e3 * median(divider), peak, runs);
    return 0;
}
