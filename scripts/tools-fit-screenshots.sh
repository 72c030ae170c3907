#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of zelcalc-tools on small screens with a desktop panel, under Xvfb and openbox:
# 1024×768 and 1280×720 logical pixels, at 1×, 1.5× and 2× (QT_SCALE_FACTOR on a screen as
# many times larger), light and dark; the whole screen, so that the window's edges and the
# panel show. The Divider page, the tallest, with its answer and with a refusal; each shot says
# where the window's frame is and whether it lies inside the screen above the panel.
#   scripts/tools-fit-screenshots.sh [OUTPUT_DIR]
# Needs xvfb, xdotool, x11-utils, imagemagick, openbox and python3-xlib.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs}
tools=${ZELCALC_TOOLS:-$here/build/tools/zelcalc-tools}
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
app="" wm="" panel=""
stop() { kill $app $panel $wm ${ZEL_XVFB_PID:-} 2>/dev/null || true; app="" panel="" wm=""; }
trap 'stop; rm -rf "$runtime"' EXIT
. "$here/scripts/lib/x11.sh"
zel_need_tools "apt-get install xvfb xdotool x11-utils imagemagick openbox" Xvfb xdotool import openbox

type_into() { # keys to focus a field, text
    xdotool key --clearmodifiers "$1"
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a BackSpace
    [ -z "$2" ] || xdotool type --delay 20 "$2"
}

# The frame's edges (with the title bar) against the screen less the panel.
check_fit() { # window, screen width, screen height, panel height, name
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    local frame
    frame=$(timeout 10 xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' || echo "0, 0, 0, 0")
    IFS=', ' read -r left right top bottom <<<"$frame"
    local x0=$((X - left)) y0=$((Y - top)) x1=$((X + WIDTH + right)) y1=$((Y + HEIGHT + bottom))
    local fits=yes
    [ "$x0" -ge 0 ] && [ "$y0" -ge 0 ] && [ "$x1" -le "$2" ] && [ "$y1" -le $(($3 - $4)) ] || fits=no
    echo "$5: window ${WIDTH}x${HEIGHT} at $X,$Y, frame $x0,$y0 to $x1,$y1; screen $2x$3, panel $4: fits $fits"
}

shoot() { # logical size, scale, theme
    local size=$1 scale=$2 theme=$3
    local lw=${size%x*} lh=${size#*x}
    local sw sh ph
    sw=$(awk -v a="$lw" -v s="$scale" 'BEGIN { printf "%d", a * s }')
    sh=$(awk -v a="$lh" -v s="$scale" 'BEGIN { printf "%d", a * s }')
    ph=$(awk -v s="$scale" 'BEGIN { printf "%d", 32 * s }')
    zel_start_xvfb "$runtime" "${sw}x${sh}x24" || exit 2
    zel_start_openbox "$runtime" || exit 2
    wm=$ZEL_WM_PID
    /usr/bin/python3 "$here/scripts/lib/panel.py" "$ph" &
    panel=$!
    sleep 0.5
    rm -rf "$runtime/config" # the size the window picks for itself, nothing kept
    local look=()
    [ "$theme" = dark ] && look=(-stylesheet "$here/scripts/dark.qss")
    XDG_CONFIG_HOME=$runtime/config XDG_RUNTIME_DIR=$runtime QT_SCALE_FACTOR=$scale \
        "$tools" -style Fusion "${look[@]}" &
    app=$!
    local win
    win=$(zel_wait_window "Zel Resistor Tools")
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    sleep 0.5
    local name="tools-fit-$size-x$scale-$theme"
    xdotool key ctrl+4; type_into alt+i 5; type_into alt+o 3.3; sleep 1.5
    import -window root "$out/$name-divider.png"
    check_fit "$win" "$sw" "$sh" "$ph" "$name-divider"
    type_into alt+o 6; sleep 1
    import -window root "$out/$name-refusal.png"
    check_fit "$win" "$sw" "$sh" "$ph" "$name-refusal"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
    stop
}

for config in "1024x768 1" "1280x720 1" "1280x720 1.5" "1280x720 2" "1024x768 2"; do
    for theme in light dark; do
        shoot $config $theme
    done
done
