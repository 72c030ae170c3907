// SPDX-License-Identifier: MIT
// Starts a program and waits for its first top-level window to be mapped on the X display;
// prints "PID MILLISECONDS" (from just before exec) and leaves the program running. With
// --cpu it ends the program there instead and adds the processor time it used until then
// (user and system, all its threads), "PID MILLISECONDS CPU_MILLISECONDS".
//   first_map [--cpu] PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    const bool cpu = argc > 1 && std::strcmp(argv[1], "--cpu") == 0;
    char** program = argv + (cpu ? 2 : 1);
    if (!*program) {
        std::fprintf(stderr, "usage: first_map [--cpu] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_map: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(program[0], program);
        _exit(127);
    }
    pollfd x{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root &&
                !event.xmap.override_redirect) {
                const auto ms = std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
                if (!cpu) {
                    std::printf("%d %.1f\n", static_cast<int>(pid), ms);
                    return 0;
                }
                kill(pid, SIGKILL);
                int status = 0;
                rusage used{};
                if (wait4(pid, &status, 0, &used) != pid)
                    return 1;
                std::printf("%d %.1f %.2f\n", static_cast<int>(pid), ms,
                            milliseconds(used.ru_utime) + milliseconds(used.ru_stime));
                return 0;
            }
        }
        if (poll(&x, 1, 20000) <= 0) {
            std::fprintf(stderr, "first_map: no window within 20 s\n");
            return 1;
        }
    }
}
