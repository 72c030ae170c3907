// SPDX-License-Identifier: MIT
// Running a built program with given arguments, standard input and environment, for tests.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zel::test {

struct ProcessResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out, err;
};

// How the program's standard output reaches the test: by default a pipe of the system's size,
// read as fast as it fills.
struct OutputPipe {
    bool nonBlocking = false;       // the program's end, as some parents hand it over
    int size = 0;                   // the pipe's capacity in bytes when not 0 (F_SETPIPE_SZ)
    std::size_t readSize = 1 << 16; // how much the test reads at a time
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {},
                         const std::vector<std::string>& extraEnvironment = {},
                         const OutputPipe& output = {});

// A program as a co-process: its standard input and output stay open pipes, for a test to
// talk to it line by line; its standard error is the test's.
class CoProcess {
public:
    // With `nonBlockingInput` the program's end of its input pipe is non-blocking.
    CoProcess(const std::string& program, const std::vector<std::string>& args,
              bool nonBlockingInput = false);
    ~CoProcess();
    CoProcess(const CoProcess&) = delete;
    CoProcess& operator=(const CoProcess&) = delete;

    // Writes all of `text`; false when the program is gone.
    bool write(const std::string& text) const;
    // The next line out, without waiting past `deadline`; empty when none came.
    std::string readLine(std::chrono::steady_clock::time_point deadline);
    // Up to `size` bytes of output, waiting for some; 0 at its end.
    std::size_t readSome(char* buffer, std::size_t size);
    void closeInput();
    // Hangs up on the program's output, as a reader that has seen enough does.
    void closeOutput();
    // The exit status, or -1 when it did not exit normally.
    int wait();

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string received_;
};

} // namespace zel::test
