// SPDX-License-Identifier: MIT
// What the benchmark programs share: one timed run of a program, the median of the runs, and a
// temporary input file. The floor programs never include it: they share no code with ours.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zel::bench {

// Wall-clock; user and system time, what the program itself took however busy the machine; its
// peak resident memory.
struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
};

// Runs argv[0] with `argv`, standard input from `stdinPath` (inherited when empty), standard
// output into `stdoutPath` (thrown away when empty). A run that does not end with status 0 ends
// the benchmark with status 2: its figures would mean nothing.
// fork rather than posix_spawn: a vforked child's peak memory would count the parent's peak. A
// forked child's peak still counts what this process holds when it forks, so large buffers are
// freed before the timed runs.
inline Run runOnce(const std::vector<std::string>& argv, const std::string& stdinPath = {},
                   const std::string& stdoutPath = {}) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = stdinPath.empty() ? 0 : open(stdinPath.c_str(), O_RDONLY);
        const int out = stdoutPath.empty()
                            ? open("/dev/null", O_WRONLY)
                            : open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
            _exit(127);
        execv(args[0], args.data());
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
        std::string command;
        for (const std::string& arg : argv)
            command.append(command.empty() ? "" : " ").append(arg);
        if (WIFEXITED(status))
            std::fprintf(stderr, "%s failed (status %d)\n", command.c_str(), WEXITSTATUS(status));
        else
            std::fprintf(stderr, "%s failed (signal %d)\n", command.c_str(), WTERMSIG(status));
        std::exit(2);
    }
    const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(end - start).count(),
            cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes `text` to a new file /tmp/NAME-XXXXXX and gives its path; the caller unlinks it.
inline std::string writeTempFile(const std::string& name, const std::string& text) {
    std::string path = "/tmp/" + name + "-XXXXXX";
    const int fd = mkstemp(path.data());
    std::size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (fd < 0 || done != text.size() || close(fd) != 0) {
        std::perror(("cannot write " + path).c_str());
        std::exit(2);
    }
    return path;
}

// A program against its floor, case by case, the two run alternately so that a busy machine
// weighs on both alike: the medians of the runs' totals, and the peaks.
struct Alternated {
    double program = 0, floor = 0, programCpu = 0, floorCpu = 0; // seconds, all the cases
    long programPeakKiB = 0, floorPeakKiB = 0;
};

// `argsOf(i)` gives the program's and the floor's command lines for case i of `count`.
template <class ArgsOf> Alternated alternate(int runs, std::size_t count, ArgsOf argsOf) {
    std::vector<double> program, floor, programCpu, floorCpu;
    Alternated result;
    for (int run = 0; run < runs; ++run) {
        Run p, f;
        for (std::size_t i = 0; i < count; ++i) {
            const auto [programArgs, floorArgs] = argsOf(i);
            const Run a = runOnce(programArgs);
            const Run b = runOnce(floorArgs);
            p.seconds += a.seconds;
            p.cpuSeconds += a.cpuSeconds;
            f.seconds += b.seconds;
            f.cpuSeconds += b.cpuSeconds;
            result.programPeakKiB = std::max(result.programPeakKiB, a.peakKiB);
            result.floorPeakKiB = std::max(result.floorPeakKiB, b.peakKiB);
        }
        program.push_back(p.seconds);
        floor.push_back(f.seconds);
        programCpu.push_back(p.cpuSeconds);
        floorCpu.push_back(f.cpuSeconds);
    }
    result.program = median(program);
    result.floor = median(floor);
    result.programCpu = median(programCpu);
    result.floorCpu = median(floorCpu);
    return result;
}

} // namespace zel::bench
