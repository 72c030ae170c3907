#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes screenshots of the real window under a virtual X screen: the About box at start, then
# the calculator after "12" V and "2" x10E3(K) and Calculate, then the same with the standard
# values opened and with the Resistance units opened. Optional scale factor (e.g. 2).
#   scripts/screenshot.sh [OUTPUT_DIR] [SCALE]
# Needs xvfb, xdotool, x11-utils and imagemagick; openbox, when present, draws the title bars.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs}
scale=${2:-1}
zelcalc=${ZELCALC:-$here/build/app/zelcalc}
suffix=$([ "$scale" = 1 ] && echo "" || echo "-x$scale")
. "$here/scripts/lib/x11.sh"
zel_need_tools "apt-get install xvfb xdotool x11-utils imagemagick" Xvfb xdotool xwininfo xprop import
mkdir -p "$out"

runtime=$(mktemp -d)
chmod 700 "$runtime"
app="" wm=""
trap 'kill $app $wm ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$runtime"' EXIT
zel_start_xvfb "$runtime" 1280x900x24 -wr || exit 2
if command -v openbox >/dev/null; then
    zel_start_openbox "$runtime" || exit 2
    wm=$ZEL_WM_PID
fi

XDG_RUNTIME_DIR=$runtime QT_SCALE_FACTOR=$scale "$zelcalc" &
app=$!
about=$(zel_wait_window About)
sleep 0.5
import -frame -window "$about" "$out/about$suffix.png"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Return

main=$(zel_wait_window "Zel Calculator")
sleep 0.5
xdotool windowfocus --sync "$main"
xdotool type "12"
xdotool key Tab Tab Tab Tab
xdotool type "2"
xdotool key Tab Tab Tab Tab space
sleep 0.5
import -frame -window "$main" "$out/calculator$suffix.png"

# An opened list is a window of its own over the calculator: these shots are taken from the
# screen, around the calculator's frame and what hangs below it.
shot_opened() { # output file
    sleep 0.5
    eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "x=" $NF}
        /Absolute upper-left Y/ {print "y=" $NF} /Width/ {print "w=" $NF} /Height/ {print "h=" $NF}')"
    local left=0 right=0 top=0 bottom=0 margin=$((8 * scale))
    read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ,) || true
    import -window root +repage -crop "$((w + left + right + 2 * margin))x$((h + top + bottom + 5 * margin))+$((x - left - margin))+$((y - top - margin))" "$1"
}
# Focus is on Calculate: Clear, Paste, then the standard values; F4 opens a list.
xdotool key Tab Tab Tab F4
shot_opened "$out/calculator-standard-list$suffix.png"
xdotool key Escape
# Back past Paste, Clear, Calculate, the Power units and field to the Resistance units.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab F4
shot_opened "$out/calculator-resistance-list$suffix.png"
xdotool key Escape
kill "$app" 2>/dev/null || true
echo "wrote $out/{about,calculator,calculator-standard-list,calculator-resistance-list}$suffix.png"
