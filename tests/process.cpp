// SPDX-License-Identifier: MIT
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <stdexcept>
#include <utility>

// Runs programs as child processes with their standard streams on pipes. runProcess feeds the
// whole input while it collects both outputs, then reaps the child; a CoProcess keeps its pipes
// open, and its methods read and write them as the test asks. Both start the child through spawn
// and make their pipes close-on-exec, so that of these pipes the child keeps just the ends spawn
// duplicates. Both also leave SIGPIPE ignored in the test process, so that writing to a child that
// is gone fails with an error instead of killing the test.
extern char** environ;

namespace zel::test {

namespace {

// The pointers refer to the strings' own storage, so `texts` must stay alive and unchanged while
// they are in use. The closing null ends the array, as argv and envp require.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts `program` with `args` and the environment `envp`; each (from, to) of `fds` becomes
// the child's descriptor `to`.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, char** envp,
            std::initializer_list<std::pair<int, int>> fds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const auto& [from, to] : fds)
        posix_spawn_file_actions_adddup2(&actions, from, to);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv = pointersTo(argStore);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, and does not search PATH.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

} // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::vector<std::string>& extraEnvironment,
                         const OutputPipe& output) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    fcntl(in[1], F_SETFL, O_NONBLOCK); // our end: a large write must not block the draining
    if (output.size > 0 && fcntl(out[0], F_SETPIPE_SZ, output.size) < 0)
        throw std::runtime_error("cannot set the pipe's size");
    // The flag belongs to the open file description, so it also holds for the duplicate the child
    // gets as descriptor 1.
    if (output.nonBlocking)
        fcntl(out[1], F_SETFL, O_NONBLOCK);
    // Extras go before the inherited variables, so a lookup that stops at the first match finds
    // the extra value.
    std::vector<std::string> envStore(extraEnvironment);
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    std::vector<char*> envp = pointersTo(envStore);
    const pid_t pid = spawn(program, args, envp.data(), {{in[0], 0}, {out[1], 1}, {err[1], 2}});
    // If the parent kept out[1] or err[1] open, the reads below would never see the end of the
    // output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (pid < 0)
        throw std::runtime_error("cannot start " + program);

    // Feed stdin and drain both outputs together, so that no pipe fills up and stalls.
    signal(SIGPIPE, SIG_IGN);
    ProcessResult result;
    std::size_t written = 0;
    if (input.empty())
        close(in[1]);
    // poll skips entries with a negative descriptor, which is how a finished stream is retired.
    pollfd fds[3] = {
        {out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {input.empty() ? -1 : in[1], POLLOUT, 0}};
    // At least one byte: a read of size 0 returns 0, which would pass for the end of the output.
    std::vector<char> buffer(std::max<std::size_t>(output.readSize, 1));
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds, 3, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                (i == 0 ? result.out : result.err)
                    .append(buffer.data(), static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents) {
            const ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            // A full pipe (EAGAIN) keeps the entry for another round. Closing after the last byte
            // gives the child its end of input.
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                close(in[1]);
                fds[2].fd = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

CoProcess::CoProcess(const std::string& program, const std::vector<std::string>& args,
                     bool nonBlockingInput) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    if (nonBlockingInput)
        fcntl(in[0], F_SETFL, O_NONBLOCK);
    pid_ = spawn(program, args, environ, {{in[0], 0}, {out[1], 1}});
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + program);
    signal(SIGPIPE, SIG_IGN);
}

// After wait() pid_ is -1 and must not reach kill, which would take it as every process it may
// signal.
CoProcess::~CoProcess() {
    closeInput();
    closeOutput();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool CoProcess::write(const std::string& text) const {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(toChild_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The line keeps its newline, so a blank line ("\n") differs from no line (""). Bytes past it wait
// in received_: "ab\ncd" returns "ab\n" and leaves "cd". An unfinished line also stays there when
// the deadline passes or the output ends.
std::string CoProcess::readLine(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (const auto newline = received_.find('\n'); newline != std::string::npos) {
            std::string line = received_.substr(0, newline + 1);
            received_.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fromChild_, POLLIN, 0};
        // Checked before poll, to which a negative timeout would mean waiting for ever.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[4096];
        const ssize_t n = read(fromChild_, buffer, sizeof buffer);
        if (n <= 0)
            return {};
        received_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::size_t CoProcess::readSome(char* buffer, std::size_t size) {
    // What readLine read ahead comes first, so that the output stays in order.
    if (!received_.empty()) {
        const std::size_t n = std::min(size, received_.size());
        received_.copy(buffer, n);
        received_.erase(0, n);
        return n;
    }
    for (;;) {
        const ssize_t n = read(fromChild_, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return 0;
    }
}

// The -1 makes a second call, such as the destructor's, do nothing.
void CoProcess::closeOutput() {
    if (fromChild_ >= 0)
        close(fromChild_);
    fromChild_ = -1;
}

void CoProcess::closeInput() {
    if (toChild_ >= 0)
        close(toChild_);
    toChild_ = -1;
}

// Leaves the input open: a child that reads to its end needs closeInput() first.
int CoProcess::wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace zel::test
