#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a virtual X screen, driven by keystrokes.
# With a window manager (openbox): the About box comes first, its OK shows the calculator,
# Enter on the focused Calculate shows the result in the Current field, a screen reader sees
# the window, the lists and the result over AT-SPI, and closing the window ends the program
# with status 0, whatever its command line. Each window's WM_CLASS is the class that the
# launcher names in StartupWMClass, so the desktop matches the window to its launcher,
# whatever name the program was started by.
# Without a window manager: after the About box the keyboard reaches the Volts field.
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
# Xvfb picks a free display itself and names it once it takes connections, so that a run
# beside another never talks to the other's screen.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
wm="" app="" a11y=""
trap 'kill $app $wm $a11y $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 300); do [ -s "$runtime/display" ] && break; sleep 0.1; done
[ -s "$runtime/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
display=:$(head -n 1 "$runtime/display")
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_for() {
    for _ in $(seq 100); do
        id=$(visible "$1") && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window \"$1\""
}
# The focused field's text, copied as a user would; waits until it is `expected`.
expect_focused_text() {
    local expected=$1 text=""
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || fail "the program ended"
        xdotool key ctrl+a ctrl+c
        text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
        [ "$text" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "the focused field shows \"$text\", not \"$expected\""
}

atspi=""
if [ -x /usr/libexec/at-spi-bus-launcher ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] &&
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    a11y=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    atspi=yes
fi

# --- With a window manager
openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it has claimed the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

ln -s "$zelcalc" "$runtime/calculator"
"$runtime/calculator" -style windows -reverse --volts 12 &
app=$!
about=$(wait_for About)
[ -z "$(visible 'Zel Calculator')" ] || fail "the calculator was shown before the About box was closed"
# WM_CLASS(STRING) = "instance", "class"
check_class() {
    local class
    class=$(xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
    [ -n "$startup_class" ] && [ "$class" = "$startup_class" ] ||
        fail "the $2's WM_CLASS class is \"$class\", the launcher's StartupWMClass \"$startup_class\""
}
check_class "$about" "About box"
xdotool windowfocus --sync "$about" key Return
main=$(wait_for "Zel Calculator")
check_class "$main" "calculator"
xdotool windowfocus --sync "$main"
xdotool type 12
xdotool key Tab Tab Tab Tab
xdotool type 2
# Four more stops to Calculate, which Enter presses while it has the focus.
xdotool key Tab Tab Tab Tab Return
# Back to the Current field: six fields and lists before Calculate.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect_focused_text 6.0000
if [ -n "$atspi" ]; then
    /usr/bin/python3 "$here/e2e_atspi.py" 6.0000 || fail "what AT-SPI shows"
fi
xdotool windowfocus --sync "$main" key alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "exit status $status"

# --- Without a window manager nothing moves the focus but the program itself.
kill "$wm"
wait "$wm" 2>/dev/null || true
wm=""
"$zelcalc" &
app=$!
about=$(wait_for About)
xdotool windowfocus --sync "$about" key Return
wait_for "Zel Calculator" >/dev/null
xdotool type 12
expect_focused_text 12
kill "$app"
wait "$app" 2>/dev/null || true
app=""

echo "About first, calculator after OK, Enter on Calculate gives 6.0000 mA for 12 V over" \
    "2 kOhm${atspi:+, seen over AT-SPI}, exit status 0; without a window manager the keys" \
    "reach Volts; WM_CLASS class \"$startup_class\""
