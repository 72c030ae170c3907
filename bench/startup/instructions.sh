#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions to the first window of zelcalc (the About box) against bare_dialog, counted
# with callgrind up to the first window's map request (a dump before QXcbWindow::show()),
# under Xvfb, on each of two font setups that fontconfig is pointed at (FONTCONFIG_FILE):
#   dejavu  the DejaVu faces alone (fonts-dejavu-core and fonts-dejavu-extra)
#   many    the system's fonts and the Noto families: fonts-noto-core, fonts-noto-extra,
#           fonts-noto-ui-core, fonts-noto-ui-extra and fonts-noto-cjk (about 2,500 faces);
#           where these are not installed, `apt-get download` fetches them once and they are
#           unpacked into $ZEL_BENCH_FONTS (~/.cache/zel-bench-fonts), nothing installed
#   system  the fonts as they are
#   bench/startup/instructions.sh [SETUP...] [--runs N] [--build DIR] [--zelcalc PROGRAM]
# (dejavu and many, 2 runs of each, the programs of DIR, build/ unless told)
# Prints a table: the setup with its count of faces and the face "Sans Serif" resolves to,
# the counts (median of the runs) and their ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../../build
zelcalc=
runs=2
setups=()
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --zelcalc) zelcalc=$2; shift 2 ;;
    dejavu | many | system) setups+=("$1"); shift ;;
    *) echo "usage: $0 [dejavu|many|system...] [--runs N] [--build DIR] [--zelcalc PROGRAM]" >&2
       exit 2 ;;
    esac
done
[ ${#setups[@]} -gt 0 ] || setups=(dejavu many)
zelcalc=${zelcalc:-$build/app/zelcalc}
bare=$build/bench/startup/bare_dialog
. "$here/../../scripts/lib/x11.sh"
zel_need_tools "build first; apt-get install xvfb valgrind fontconfig" Xvfb valgrind fc-list \
    fc-match "$zelcalc" "$bare"

work=$(mktemp -d)
chmod 700 "$work"
trap 'kill ${ZEL_XVFB_PID:-} 2>/dev/null; rm -rf "$work"' EXIT
zel_start_xvfb "$work" 1280x900x24 || exit 2
export XDG_RUNTIME_DIR=$work

noto=(fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-cjk)
fonts=${ZEL_BENCH_FONTS:-${XDG_CACHE_HOME:-$HOME/.cache}/zel-bench-fonts}

noto_installed() {
    local installed
    installed=$(dpkg-query -W -f '${Status}\n' "${noto[@]}" 2>/dev/null | grep -c 'install ok installed') || true
    [ "$installed" -eq ${#noto[@]} ]
}

noto_dir() { # the Noto fonts unpacked once into $fonts, unless the packages are installed
    noto_installed && return 0
    if [ ! -f "$fonts/unpacked" ]; then
        echo "unpacking ${noto[*]} into $fonts (apt-get download)" >&2
        rm -rf "$fonts" && mkdir -p "$fonts/debs"
        (cd "$fonts/debs" && apt-get download "${noto[@]}" >&2)
        for deb in "$fonts"/debs/*.deb; do dpkg-deb -x "$deb" "$fonts/root"; done
        rm -rf "$fonts/debs"
        : >"$fonts/unpacked"
    fi
    echo "$fonts/root/usr/share/fonts"
}

config() { # setup -> a fontconfig file for it, its cache made
    local file=$work/$1.conf
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        case $1 in
        dejavu)
            echo '  <dir>/usr/share/fonts/truetype/dejavu</dir>'
            echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
            ;;
        many)
            echo '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
            local extra
            extra=$(noto_dir)
            [ -z "$extra" ] || echo "  <dir>$extra</dir>"
            ;;
        system) echo '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>' ;;
        esac
        echo "  <cachedir>$work/cache-$1</cachedir>"
        echo '</fontconfig>'
    } >"$file"
    FONTCONFIG_FILE=$file fc-list >/dev/null # the cache, before anything is counted
    echo "$file"
}

count() { # program fontconfig-file -> instructions until its first window is asked to map
    local out=$work/out pid _
    rm -rf "$out" && mkdir "$out"
    FONTCONFIG_FILE=$2 valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" \
        --dump-before='QXcbWindow::show()' "$1" >"$out/log" 2>&1 &
    pid=$!
    for _ in $(seq 1200); do
        compgen -G "$out/cg.*.1" >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.5 # the dump is written in one go; let it finish
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local dump
    dump=$(compgen -G "$out/cg.*.1" | head -1) || { echo "no window: $1" >&2; cat "$out/log" >&2; exit 1; }
    awk '/^summary:/ {print $2}' "$dump"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
millions() { awk -v n="$1" 'BEGIN {printf "%.2f M", n / 1e6}'; }

echo "| Fonts | zelcalc | bare Qt dialog | ratio |"
echo "|---|---|---|---|"
for setup in "${setups[@]}"; do
    file=$(config "$setup")
    faces=$(FONTCONFIG_FILE=$file fc-list | wc -l)
    face=$(FONTCONFIG_FILE=$file fc-match -f '%{family[0]}' 'Sans Serif')
    : >"$work/zel" && : >"$work/bare"
    for i in $(seq "$runs"); do
        if [ $((i % 2)) -eq 1 ]; then
            count "$zelcalc" "$file" >>"$work/zel"; count "$bare" "$file" >>"$work/bare"
        else
            count "$bare" "$file" >>"$work/bare"; count "$zelcalc" "$file" >>"$work/zel"
        fi
    done
    zel=$(median <"$work/zel")
    floor=$(median <"$work/bare")
    echo "| $setup: $faces faces, Sans Serif is $face | $(millions "$zel") | $(millions "$floor") |" \
        "$(awk -v a="$zel" -v b="$floor" 'BEGIN {printf "%.3f", a / b}') |"
done
