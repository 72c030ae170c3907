#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real zelcalc-tools under a virtual X screen with openbox: it opens its window with the
# focus in its first field, the keyboard reaches the pages (a value typed at once on Standard
# value, whose answer Ctrl+C puts on the clipboard; a refusal read as the field's description
# over AT-SPI; Ctrl+4 and a divider), and a close as the title bar's button sends it ends the
# program with status 0 and nothing printed.
#   tools_e2e_xvfb.sh ZELCALC_TOOLS
set -euo pipefail
# A session bus of its own, for the accessibility bus that AT-SPI runs on.
if [ -z "${ZEL_E2E_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    ZEL_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
tools=$1
dir=$(mktemp -d)
app="" wm="" a11y=""
cleanup() { kill $app $wm $a11y ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$dir/out" ] && cat "$dir/out" >&2; exit 1; }
. "$here/../scripts/lib/x11.sh"
zel_start_xvfb "$dir" 1024x768x24 || exit 1
zel_start_openbox "$dir" || exit 1
wm=$ZEL_WM_PID
chmod 700 "$dir"
atspi=""
if zel_start_atspi; then
    a11y=$ZEL_A11Y_PID
    atspi=yes
fi
XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir "$tools" >"$dir/out" 2>&1 &
app=$!
win=$(zel_wait_window "Zel Resistor Tools") || fail "no window \"Zel Resistor Tools\""
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win"

# Waits until the clipboard holds what the focused results copy; Ctrl+C again each time.
copied() { # expected first line
    for _ in $(seq 100); do
        xdotool key --clearmodifiers ctrl+c
        [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null | head -1)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Typed at once: the focus starts in Value.
xdotool type --delay 30 4k7
# Tab from Value: Series, the "Copy as command" button, then the results.
xdotool key --clearmodifiers Tab Tab Tab
copied "$(printf 'Nearest\t4.75 k\342\204\246\t+1.06%%')" ||
    fail "Standard value's answer to 4k7 did not reach the clipboard"
if [ -n "$atspi" ]; then
    timeout 120 /usr/bin/python3 "$here/tools_atspi.py" || fail "what AT-SPI shows"
    xdotool key --clearmodifiers alt+v End
    xdotool type --delay 30 x
    timeout 120 /usr/bin/python3 "$here/tools_atspi.py" refused || fail "what AT-SPI says of a refusal"
    xdotool key --clearmodifiers BackSpace
fi
class=$(timeout 30 xprop -id "$win" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
launcher_class=$(sed -n 's/^StartupWMClass=//p' "$here/../dist/org.zelcalc.ResistorTools.desktop")
[ "$class" = "$launcher_class" ] ||
    fail "WM_CLASS class \"$class\", the launcher's StartupWMClass \"$launcher_class\""
xdotool key --clearmodifiers ctrl+4
xdotool type --delay 30 5
xdotool key --clearmodifiers alt+o
xdotool type --delay 30 3.3
grep -q . "$dir/out" && fail "the program printed something while typing"

/usr/bin/python3 "$here/close_window.py" "$win" || fail "could not ask the window to close"
zel_wait_gone "$app" 60 || fail "the program did not end after its window closed"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -s "$dir/out" ] || fail "the program printed something"
[ -s "$dir/config/zelcalc/resistor-tools.ini" ] || fail "no settings were kept"
grep -q '^value=4k7' "$dir/config/zelcalc/resistor-tools.ini" || fail "Value was not kept"
echo "zelcalc-tools: window shown, 4k7 answered through the keyboard${atspi:+ and read over AT-SPI}," \
    "WM_CLASS class \"$class\", closed with status 0"
