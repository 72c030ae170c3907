// Batch throughput of zelcalc-cli: generates a file of rows (1,000,000 unless told), feeds it to
// `zelcalc-cli --batch` several times and reports rows per second. Not a test: run it by hand.
//   batch_throughput [rows] [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Two known entries per row, every pair and unit, numbers as people type them.
std::string makeRows(long rows) {
    static const char* const units[4][7] = {{"KV", "V", "mV", "µV"},
                                            {"A", "mA", "µA", "nA"},
                                            {"x10E0", "x10E1", "x10E2", "x10E3(K)", "x10E4", "x10E5", "x10E6(M)"},
                                            {"KW", "W", "mW", "µW"}};
    static const int unitCount[4] = {4, 4, 7, 4};
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    std::mt19937 random(1);
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * 40);
    char number[32];
    for (long r = 0; r < rows; ++r) {
        const int* pair = pairs[random() % 6];
        for (int q = 0; q < 4; ++q) {
            if (q)
                text += '\t';
            if (q == pair[0] || q == pair[1]) {
                std::snprintf(number, sizeof number, random() % 2 ? "%.3g" : "%.5g",
                              (random() % 100000 + 1) / 100.0);
                text += number;
            }
            text += '\t';
            text += units[q][random() % unitCount[q]];
        }
        text += '\n';
    }
    return text;
}

double runOnce(const char* cli, const char* input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(cli), const_cast<char*>("--batch"), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, cli, &actions, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "zelcalc-cli failed (status %d)\n", status);
        std::exit(2);
    }
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    char path[] = "/tmp/zelcalc-batch-XXXXXX";
    const int fd = mkstemp(path);
    const std::string text = makeRows(rows);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::perror("cannot write the rows");
        return 2;
    }
    close(fd);

    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i)
        seconds.push_back(runOnce(ZELCALC_CLI, path));
    unlink(path);
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    std::printf("rows %ld, input %.1f MB, runs %d\n", rows, text.size() / 1e6, runs);
    std::printf("median %.3f s = %.2f million rows/s; best %.3f s = %.2f million rows/s\n", median,
                rows / median / 1e6, seconds.front(), rows / seconds.front() / 1e6);
    return 0;
}
