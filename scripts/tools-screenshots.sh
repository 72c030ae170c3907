#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of zelcalc-tools under a virtual X screen with openbox: every page with an
# answer in it, typed through the keyboard, and a refusal on the Divider page; light and dark
# (Fusion, on its own palette and on the dark palette of the GTK theme Adwaita:dark, as a dark
# desktop gives it); optionally at a scale factor (2: files named …-x2.png).
#   scripts/tools-screenshots.sh [OUTPUT_DIR] [SCALE]
# Needs xvfb, xdotool, x11-utils, imagemagick and openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs}
scale=${2:-1}
suffix=$([ "$scale" = 1 ] && echo "" || echo "-x$scale")
tools=${ZELCALC_TOOLS:-$here/build/tools/zelcalc-tools}
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
app="" wm=""
trap 'kill $app $wm ${ZEL_XVFB_PID:-} 2>/dev/null || true; rm -rf "$runtime"' EXIT
. "$here/scripts/lib/x11.sh"
zel_need_tools "apt-get install xvfb xdotool x11-utils imagemagick openbox" Xvfb xdotool import openbox
zel_start_xvfb "$runtime" $((1280 * scale))x$((1000 * scale))x24 || exit 2
zel_start_openbox "$runtime" || exit 2
wm=$ZEL_WM_PID

type_into() { # keys to focus a field, text
    xdotool key --clearmodifiers "$1"
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$2"
}

shoot() { # theme
    local theme=$1
    # A fresh configuration: the pages start empty, whatever an earlier run kept.
    rm -rf "$runtime/config"
    local look=(QT_QPA_PLATFORMTHEME=)
    [ "$theme" = dark ] && look=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
    env "${look[@]}" XDG_CONFIG_HOME=$runtime/config XDG_RUNTIME_DIR=$runtime \
        QT_SCALE_FACTOR=$scale "$tools" -style Fusion &
    app=$!
    win=$(zel_wait_window "Zel Resistor Tools")
    xdotool windowsize "$win" $((760 * scale)) $((820 * scale))
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    sleep 0.5
    xdotool key ctrl+1; type_into alt+v 4k7; sleep 0.5
    import -window "$win" "$out/tools-standard-$theme$suffix.png"
    xdotool key ctrl+2; sleep 0.5
    import -window "$win" "$out/tools-marking-$theme$suffix.png"
    xdotool key ctrl+3; type_into alt+t 1234; sleep 1.5
    import -window "$win" "$out/tools-network-$theme$suffix.png"
    xdotool key ctrl+4; type_into alt+i 5; type_into alt+o 3.3; sleep 1.5
    import -window "$win" "$out/tools-divider-$theme$suffix.png"
    type_into alt+o 6; sleep 1.5
    import -window "$win" "$out/tools-divider-refusal-$theme$suffix.png"
    xdotool key ctrl+5; type_into alt+s 12; type_into alt+f 2; type_into alt+l 3; type_into alt+u 20mA; sleep 0.5
    import -window "$win" "$out/tools-led-$theme$suffix.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
}

shoot light
shoot dark
ls "$out"/tools-*.png
