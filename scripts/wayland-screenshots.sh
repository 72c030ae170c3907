#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the real windows natively on Wayland, where the program draws its own title
# bars: weston runs on a virtual X screen (its X11 back end takes the keys that xdotool
# types), and weston's screenshot protocol takes what it shows. The About box at start; the
# calculator after "12" V and "2" x10E3(K) and Calculate, with the ERROR box that a second
# Calculate opens.
#   scripts/wayland-screenshots.sh [OUTPUT_DIR]
# Needs weston, qt6-wayland, xvfb, xdotool and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs}
zelcalc=${ZELCALC:-$here/build/app/zelcalc}
. "$here/scripts/lib/x11.sh"
zel_need_tools "apt-get install weston qt6-wayland xvfb xdotool imagemagick" Xvfb xdotool weston \
    weston-screenshooter convert
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston="" app=""
trap 'kill $app $weston ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$runtime"' EXIT

zel_start_xvfb "$runtime" 1024x768x24 || exit 2
export XDG_RUNTIME_DIR=$runtime
# --debug lets weston-screenshooter take the output.
weston --backend=x11-backend.so --use-pixman --width=640 --height=400 --socket=wayland-shots \
    --no-config --debug --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$runtime/wayland-shots" ] && break; sleep 0.1; done
export WAYLAND_DISPLAY=wayland-shots QT_QPA_PLATFORM=wayland
unset QT_WAYLAND_DISABLE_WINDOWDECORATION

# The output without weston's panel.
shoot() {
    rm -f "$runtime"/wayland-screenshot*.png
    (cd "$runtime" && weston-screenshooter)
    convert "$runtime"/wayland-screenshot*.png -crop 640x368+0+32 +repage "$out/$1"
    echo "$out/$1"
}

"$zelcalc" &
app=$!
sleep 2
shoot wayland-about.png
xdotool key Return
sleep 1
xdotool type 12
xdotool key Tab Tab Tab Tab
xdotool type 2
xdotool key Tab Tab Tab Tab Return
sleep 1
xdotool key Return
sleep 1
shoot wayland-calculator-error.png
xdotool key Return
