#!/usr/bin/env bash
# The real program on a virtual X screen with a window manager, driven by keystrokes: the
# About box comes first, its OK shows the calculator, a calculation shows its result in the
# Current field, and closing the window ends the program with status 0, whatever its command
# line.
#   e2e_xvfb.sh ZELCALC
set -euo pipefail
zelcalc=$1
display=:$((300 + $$ % 500))
runtime=$(mktemp -d)
chmod 700 "$runtime"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm="" app=""
trap 'kill $app $wm $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it has claimed the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_for() {
    for _ in $(seq 100); do
        id=$(visible "$1") && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "FAIL: no window \"$1\"" >&2
    exit 1
}

"$zelcalc" -style windows -reverse --volts 12 &
app=$!
about=$(wait_for About)
if [ -n "$(visible 'Zel Calculator')" ]; then
    echo "FAIL: the calculator was shown before the About box was closed" >&2
    exit 1
fi
xdotool windowfocus --sync "$about" key Return
main=$(wait_for "Zel Calculator")
xdotool windowfocus --sync "$main"
xdotool type 12
xdotool key Tab Tab Tab Tab
xdotool type 2
xdotool key Tab Tab Tab Tab space
# Back to the Current field (six fields and lists before Calculate), copied as a user would.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
current=""
for _ in $(seq 100); do
    kill -0 "$app" || { echo "FAIL: the program ended during the calculation" >&2; exit 1; }
    xdotool key ctrl+a ctrl+c
    current=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$current" = "6.0000" ] && break
    sleep 0.1
done
[ "$current" = "6.0000" ] || { echo "FAIL: Current shows \"$current\", not 6.0000" >&2; exit 1; }
xdotool windowfocus --sync "$main" key alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
echo "About first, calculator after OK, 12 V over 2 kOhm gives 6.0000 mA, exit status 0"
