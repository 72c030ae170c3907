#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a virtual X screen, driven by keystrokes.
# With a window manager (openbox): the About box comes first, its OK shows the calculator,
# Enter on the focused Calculate shows the result in the Current field, a screen reader sees
# the window, the lists and the result over AT-SPI, and closing the window (WM_DELETE_WINDOW,
# as its close button sends) ends the program with status 0, whatever its command line. Each window's WM_CLASS is the class that the
# launcher names in StartupWMClass, so the desktop matches the window to its launcher,
# whatever name the program was started by.
# Without a window manager: after the About box the keyboard reaches the Volts field, and a
# close ends the program with status 0.
# Every wait is bounded and fails with what it waited for; a window manager that cannot open
# the display is retried, then fails the test with its log.
#   e2e_xvfb.sh ZELCALC DESKTOP_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zelcalc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
startup_class=$(sed -n 's/^StartupWMClass=//p' "$2")

# AT-SPI talks over a session bus of its own.
if [ -z "${ZEL_E2E_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    ZEL_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
wm="" app="" a11y=""
trap 'kill $app $wm $a11y ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$runtime"' EXIT
. "$here/../scripts/lib/x11.sh"
zel_start_xvfb "$runtime" || { echo "FAIL: no X screen" >&2; exit 1; }
export XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Every X client call is bounded: xdotool's --sync waits for ever for a window that never
# gets there.
xdo() { timeout 30 xdotool "$@"; }
visible() { xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_for() {
    for _ in $(seq 600); do
        kill -0 "$app" 2>/dev/null || fail "the program ended before showing \"$1\""
        id=$(visible "$1") && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window \"$1\""
}
# The focused field's text, copied as a user would; waits until it is `expected`.
expect_focused_text() {
    local expected=$1 text=""
    for _ in $(seq 300); do
        kill -0 "$app" 2>/dev/null || fail "the program ended"
        xdo key ctrl+a ctrl+c
        text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
        [ "$text" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "the focused field shows \"$text\", not \"$expected\""
}
# Closes a window as its title bar's close button would, then waits for the program to end
# and checks its status.
#   close_and_expect_exit WINDOW_ID WHEN
close_and_expect_exit() {
    "$here/close_window.py" "$1" || fail "could not ask the window to close"
    if ! zel_wait_gone "$app" 60; then
        # Where it hangs, for whoever reads the log.
        command -v gdb >/dev/null &&
            timeout 60 gdb -p "$app" -batch -ex 'thread apply all bt' 2>/dev/null | grep '^#' >&2
        fail "$2: the program still runs a minute after its window was closed"
    fi
    local status=0
    wait "$app" || status=$?
    app=""
    [ "$status" -eq 0 ] || fail "$2: exit status $status"
}

atspi=""
if zel_start_atspi; then
    a11y=$ZEL_A11Y_PID
    atspi=yes
fi

# --- With a window manager
zel_start_openbox "$runtime" || fail "no window manager"
wm=$ZEL_WM_PID

ln -s "$zelcalc" "$runtime/calculator"
"$runtime/calculator" -style windows -reverse --volts 12 &
app=$!
about=$(wait_for About)
[ -z "$(visible 'Zel Calculator')" ] || fail "the calculator was shown before the About box was closed"
# WM_CLASS(STRING) = "instance", "class"
check_class() {
    local class
    class=$(timeout 30 xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
    [ -n "$startup_class" ] && [ "$class" = "$startup_class" ] ||
        fail "the $2's WM_CLASS class is \"$class\", the launcher's StartupWMClass \"$startup_class\""
}
check_class "$about" "About box"
xdo windowfocus --sync "$about" key Return
main=$(wait_for "Zel Calculator")
check_class "$main" "calculator"
xdo windowfocus --sync "$main"
xdo type 12
xdo key Tab Tab Tab Tab
xdo type 2
# Four more stops to Calculate, which Enter presses while it has the focus.
xdo key Tab Tab Tab Tab Return
# Back to the Current field: six fields and lists before Calculate.
xdo key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect_focused_text 6.0000
if [ -n "$atspi" ]; then
    timeout 120 /usr/bin/python3 "$here/e2e_atspi.py" 6.0000 || fail "what AT-SPI shows"
fi
close_and_expect_exit "$main" "with a window manager"

# --- Without a window manager nothing moves the focus but the program itself.
kill "$wm"
wait "$wm" 2>/dev/null || true
wm=""
"$zelcalc" &
app=$!
about=$(wait_for About)
xdo windowfocus --sync "$about" key Return
wait_for "Zel Calculator" >/dev/null
xdo type 12
expect_focused_text 12
close_and_expect_exit "$(visible "Zel Calculator")" "without a window manager"

echo "About first, calculator after OK, Enter on Calculate gives 6.0000 mA for 12 V over" \
    "2 kOhm${atspi:+, seen over AT-SPI}, closed with status 0; without a window manager the" \
    "keys reach Volts and a close ends it with status 0; WM_CLASS class \"$startup_class\""
