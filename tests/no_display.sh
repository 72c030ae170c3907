#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program started where no display can be opened: no DISPLAY; a DISPLAY that
# nothing serves; a WAYLAND_DISPLAY with no compositor and no X server to fall back on. Each
# ends with one line on stderr, "zelcalc: cannot open a display: tried …", how to start it and
# that zelcalc-cli does the same in a terminal, nothing on stdout, and status 1 (not an abort).
#   no_display.sh ZELCALC
set -euo pipefail
zelcalc=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
display=$((600 + $$ % 300))
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done

failures=0
# start NAME EXPECTED-TEXT ENV...: runs the program with only the given display variables.
start() {
    local name=$1 expected=$2 status=0
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$runtime" "$@" "$zelcalc" </dev/null >"$runtime/out" 2>"$runtime/err" ||
        status=$?
    local lines message
    lines=$(wc -l <"$runtime/err")
    message=$(head -1 "$runtime/err")
    echo "$name: status $status: $message"
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$runtime/out" ] ||
        [[ "$message" != "zelcalc: cannot open a display: tried "* ]] ||
        [[ "$message" != *"$expected"* ]] ||
        [[ "$message" != *"; start it in a desktop session, or on a virtual screen with xvfb-run -a zelcalc; zelcalc-cli does the same calculations in a terminal" ]]; then
        echo "FAIL: $name: expected status 1 and one line naming \"$expected\"; stderr was:" >&2
        cat "$runtime/err" >&2
        failures=$((failures + 1))
    fi
}

start "no DISPLAY" "xcb (DISPLAY not set)"
start "DISPLAY=:$display, nothing listening" "xcb (DISPLAY=:$display)" DISPLAY=":$display"
start "WAYLAND_DISPLAY, no compositor" "wayland" WAYLAND_DISPLAY=wayland-none
[ "$failures" -eq 0 ]
