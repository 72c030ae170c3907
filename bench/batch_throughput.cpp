// SPDX-License-Identifier: MIT
// Batch throughput of zelcalc-cli: generates a file of rows (1,000,000 unless told), feeds it to
// `zelcalc-cli --batch` several times and reports rows per second, the ratio of its time to the
// floor program's (batch_floor, the least each row needs, same output), and the program's peak
// resident memory against a run of 10,000 rows: streaming keeps it flat. Not a test: run it
// by hand.
//   batch_throughput [rows] [runs]
//   batch_throughput --rows N > rows.tsv    only the rows, e.g. for valgrind --tool=callgrind
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "batch_rows.h"

namespace {

using zel::bench::makeRows;

struct Run {
    double seconds;    // wall-clock
    double cpuSeconds; // user and system: what the program itself took, however busy the machine
    long peakKiB;
};

// fork rather than posix_spawn: a vforked child's peak memory would count the parent's peak.
Run runOnce(const char* program, const char* input, const char* output = "/dev/null") {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(input, O_RDONLY);
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
            _exit(127);
        execl(program, program, "--batch", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", program, status);
        std::exit(2);
    }
    const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(end - start).count(),
            cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

std::string writeRows(long rows) {
    char path[] = "/tmp/zelcalc-batch-XXXXXX";
    const int fd = mkstemp(path);
    const std::string text = makeRows(rows);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::perror("cannot write the rows");
        std::exit(2);
    }
    close(fd);
    return path;
}

std::string readAll(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY);
    char chunk[1 << 16];
    for (ssize_t n; fd >= 0 && (n = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    if (fd >= 0)
        close(fd);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--rows") {
        const std::string text = makeRows(std::atol(argv[2]));
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 2;
    }
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string path = writeRows(rows);

    // The floor must show exactly what the program shows, or the comparison means nothing.
    const std::string shown = path + ".cli", floorShown = path + ".floor";
    runOnce(ZELCALC_CLI, path.c_str(), shown.c_str());
    runOnce(ZEL_BATCH_FLOOR, path.c_str(), floorShown.c_str());
    const bool same = readAll(shown) == readAll(floorShown);
    unlink(shown.c_str());
    unlink(floorShown.c_str());
    if (!same) {
        std::fprintf(stderr, "batch_floor's output differs from zelcalc-cli's\n");
        return 2;
    }

    // Alternate the two, so that a change in the machine's load touches both alike.
    std::vector<double> seconds, floorSeconds, cpuSeconds, floorCpuSeconds;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(ZELCALC_CLI, path.c_str());
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakKiB);
        const Run floorRun = runOnce(ZEL_BATCH_FLOOR, path.c_str());
        floorSeconds.push_back(floorRun.seconds);
        floorCpuSeconds.push_back(floorRun.cpuSeconds);
    }
    unlink(path.c_str());
    const std::string small = writeRows(10000);
    const long smallPeak = runOnce(ZELCALC_CLI, small.c_str()).peakKiB;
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
