#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the real windows natively on Wayland. The compositor runs on a virtual X
# screen (its X11 back end takes the keys that xdotool types), and what it shows is taken by
# its screenshot protocol or off the X screen. Where the compositor decorates no windows the
# program draws its own title bars: weston (wayland-*.png) and GNOME's mutter
# (wayland-mutter-*.png); sway (wayland-sway-*.png) and KDE's KWin with Breeze
# (wayland-kwin-*.png) draw their own. The About box at start; the calculator after "12" V and
# "2" x10E3(K) and Calculate, with the ERROR box that a second Calculate opens; the About box
# opened from the calculator.
#   scripts/wayland-screenshots.sh [OUTPUT_DIR [weston|sway|kwin|mutter]]
# Needs the compositor (sway with grim; KWin from kwin-wayland and kwin-style-breeze),
# qt6-wayland, xvfb, xdotool and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs}
compositor=${2:-weston}
zelcalc=${ZELCALC:-$here/build/app/zelcalc}
. "$here/scripts/lib/x11.sh"
case $compositor in
weston) tools=(weston weston-screenshooter) prefix=wayland ;;
sway) tools=(sway grim) prefix=wayland-sway ;;
kwin) tools=(kwin_wayland dbus-run-session import) prefix=wayland-kwin ;;
mutter) tools=(mutter dbus-run-session import) prefix=wayland-mutter ;;
*) echo "unknown compositor $compositor (weston, sway, kwin or mutter)" >&2; exit 2 ;;
esac
zel_need_tools "apt-get install $compositor qt6-wayland xvfb xdotool imagemagick" Xvfb xdotool \
    convert "${tools[@]}"
mkdir -p "$out"
runtime=$(mktemp -d)
compositor_dir=$(mktemp -d)
chmod 700 "$runtime" "$compositor_dir"
server="" app=""
trap 'kill $app $server ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$runtime" "$compositor_dir"' EXIT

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
elif [ "$compositor" = kwin ] || [ "$compositor" = mutter ]; then
    if [ "$compositor" = kwin ]; then
        # kwin_wayland refuses to run as root while it carries cap_sys_resource; a copy under
        # its own name has none.
        mkdir "$compositor_dir/bin"
        cp "$(command -v kwin_wayland)" "$compositor_dir/bin/kwin_wayland"
        KWIN_COMPOSE=Q dbus-run-session -- "$compositor_dir/bin/kwin_wayland" \
            --x11-display "$DISPLAY" --width 800 --height 600 --socket wayland-shots \
            --no-lockscreen >"$runtime/kwin.log" 2>&1 &
    else
        MUTTER_DEBUG_DUMMY_MODE_SPECS=800x600 dbus-run-session -- mutter --nested --wayland \
            --no-x11 --wayland-display=wayland-shots --sm-disable >"$runtime/mutter.log" 2>&1 &
    fi
    server=$!
    for _ in $(seq 100); do [ -S "$runtime/wayland-shots" ] && break; sleep 0.1; done
    sleep 2 # until the nested window is on the X screen
    export WAYLAND_DISPLAY=wayland-shots
    xdotool mousemove 400 300 # the keys go to the window under the pointer
    shoot() {
        import -window root "$runtime/shot.png"
        convert "$runtime/shot.png" -crop 800x600+0+0 +repage +dither -colors 128 "$out/$1"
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
sleep 3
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
