# SPDX-License-Identifier: MIT
# A virtual X screen and a window manager for scripts and tests, sourced by them:
#   . scripts/lib/x11.sh
#   zel_start_xvfb DIR [SCREEN [XVFB_ARGS...]]
#                                 start Xvfb on a display it picks itself; exports DISPLAY
#   zel_start_openbox DIR         start openbox and wait until it manages the screen
#   zel_wait_gone PID SECONDS     wait for a process to end; false if it is still running
#   zel_wait_window NAME          print the id of the visible window named NAME once there is
#                                 one (10 s at most); false and a line on stderr if none comes
#   zel_start_atspi               start the accessibility bus where AT-SPI can be read (a
#                                 session bus, the launcher, pyatspi); false where it cannot
#   zel_need_tools HINT TOOL...   exit with status 2, naming the first TOOL that is not there
#                                 and HINT (how to get it), unless all are
# DIR is a private scratch folder; the logs stay there (xvfb.log, openbox.log). The pids are
# in ZEL_XVFB_PID, ZEL_WM_PID and ZEL_A11Y_PID for the caller's cleanup.
# Every wait is a hang guard: it gives up early when what it waits for has died.

zel_need_tools() {
    local hint=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool ($hint)" >&2; exit 2; }
    done
}

zel_start_xvfb() {
    local dir=$1 screen=${2:-1024x768x24} _
    shift $(($# < 2 ? $# : 2))
    # -displayfd: Xvfb picks a free display and names it once it takes connections, so a run
    # beside another never talks to the other's screen. -noreset: without it the server
    # resets whenever its last client disconnects, and a client that connects just then (a
    # window manager starting after a probe) fails to open the display.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$dir/xvfb.display" \
        >"$dir/xvfb.log" 2>&1 &
    ZEL_XVFB_PID=$!
    for _ in $(seq 600); do
        [ -s "$dir/xvfb.display" ] && break
        kill -0 "$ZEL_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$dir/xvfb.display" ]; then
        echo "Xvfb did not start; its log:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$(head -n 1 "$dir/xvfb.display")
}

# Whether a window manager has claimed the root window: the window that
# _NET_SUPPORTING_WM_CHECK names exists and names itself in turn.
zel_wm_running() {
    local check
    check=$(timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') ||
        return 1
    timeout 10 xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

zel_start_openbox() {
    local dir=$1 attempt _
    for attempt in 1 2 3; do
        openbox >"$dir/openbox.log" 2>&1 &
        ZEL_WM_PID=$!
        for _ in $(seq 600); do
            zel_wm_running && return 0
            kill -0 "$ZEL_WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        echo "openbox did not manage the screen (attempt $attempt); its log:" >&2
        cat "$dir/openbox.log" >&2
        kill "$ZEL_WM_PID" 2>/dev/null || true
        wait "$ZEL_WM_PID" 2>/dev/null || true
        ZEL_WM_PID=""
    done
    return 1
}

zel_wait_gone() {
    local pid=$1 seconds=$2 _
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}

zel_wait_window() {
    local id _
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) &&
            [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window \"$1\" appeared" >&2
    return 1
}

zel_start_atspi() {
    [ -x /usr/libexec/at-spi-bus-launcher ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] &&
        /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || return 1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    ZEL_A11Y_PID=$!
    # Qt offers its accessibility tree only where it sees a screen reader, or is told to.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
