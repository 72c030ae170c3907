#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the real windows natively on Wayland. The compositor runs on a virtual X
# screen (its X11 back end takes the keys that xdotool types) and its screenshot protocol takes
# what it shows: weston, which decorates no windows, so the program draws its own title bars
# (wayland-*.png); sway, which draws its own (wayland-sway-*.png). The About box at start; the
# calculator after "12" V and "2" x10E3(K) and Calculate, with the ERROR box that a second
# Calculate opens; the About box opened from the calculator.
#   scripts/wayland-screenshots.sh [OUTPUT_DIR [weston|sway]]
# Needs weston or sway (with grim), qt6-wayland, xvfb, xdotool and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs}
compositor=${2:-weston}
zelcalc=${ZELCALC:-$here/build/app/zelcalc}
case $compositor in
weston) tools=(weston weston-screenshooter) prefix=wayland ;;
sway) tools=(sway grim) prefix=wayland-sway ;;
*) echo "unknown compositor $compositor (weston or sway)" >&2; exit 2 ;;
esac
for tool in Xvfb xdotool convert "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
mkdir -p "$out"
runtime=$(mktemp -d)
compositor_dir=$(mktemp -d)
chmod 700 "$runtime" "$compositor_dir"
server="" app=""
trap 'kill $app $server ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$runtime" "$compositor_dir"' EXIT

. "$here/scripts/lib/x11.sh"
zel_start_xvfb "$runtime" 1024x768x24 || exit 2
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=wayland
unset QT_WAYLAND_DISABLE_WINDOWDECORATION

if [ "$compositor" = weston ]; then
    # --debug lets weston-screenshooter take the output.
    weston --backend=x11-backend.so --use-pixman --width=640 --height=400 \
        --socket=wayland-shots --no-config --debug --idle-time=0 >"$runtime/weston.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do [ -S "$runtime/wayland-shots" ] && break; sleep 0.1; done
    export WAYLAND_DISPLAY=wayland-shots
    # The output without weston's panel.
    shoot() {
        rm -f "$runtime"/wayland-screenshot*.png
        (cd "$runtime" && weston-screenshooter)
        convert "$runtime"/wayland-screenshot*.png -crop 640x368+0+32 +repage "$out/$1"
        echo "$out/$1"
    }
else
    # sway will not run as root: as nobody, in a folder of its own, on a 640 x 400 output.
    printf 'xwayland disable\noutput * resolution 640x400\n' >"$compositor_dir/config"
    as_compositor=()
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$compositor_dir"
        as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    env -i PATH="$PATH" HOME="$compositor_dir" XDG_RUNTIME_DIR="$compositor_dir" \
        DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
        "${as_compositor[@]}" sway -c "$compositor_dir/config" >"$runtime/sway.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do [ -S "$compositor_dir/wayland-1" ] && break; sleep 0.1; done
    export WAYLAND_DISPLAY=$compositor_dir/wayland-1
    xdotool mousemove 320 200 # the keys go to the window under the pointer
    shoot() {
        grim "$runtime/shot.png"
        convert "$runtime/shot.png" -crop 640x368+0+16 +repage "$out/$1"
        echo "$out/$1"
    }
fi

"$zelcalc" &
app=$!
sleep 2
shoot "$prefix-about.png"
xdotool key Return
sleep 1
xdotool type 12
xdotool key Tab Tab Tab Tab
xdotool type 2
xdotool key Tab Tab Tab Tab Return
sleep 1
xdotool key Return
sleep 1
shoot "$prefix-calculator-error.png"
xdotool key Return
sleep 1
xdotool key Tab Tab Tab Tab Return # Clear, Paste, the standard list, About
sleep 1
shoot "$prefix-about-again.png"
xdotool key Return
