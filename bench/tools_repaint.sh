#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A keystroke in each page of zelcalc-tools, end to end (the key in, the answer made, the
# window repainted), against tools_repaint_floor, a bare five-tab window written apart whose
# field refills tables of the same sizes and repaints a drawing. Processor time of all the
# threads of each process per keystroke; runs alternate; medians.
#   bench/tools_repaint.sh [--xvfb] [RUNS] [BUILD_DIR]      (5 runs of each unless told)
# Without --xvfb it paints under the offscreen platform (into a backing store in memory);
# with it, under Xvfb (needs xvfb), where each repaint also goes to the X server.
set -euo pipefail
xvfb=
if [ "${1:-}" = --xvfb ]; then xvfb=1; shift; fi
runs=${1:-5}
build=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
ours=$build/bench/tools_repaint
floor=$build/bench/tools_repaint_floor
keys=${ZEL_KEYS:-100}
blocks=${ZEL_BLOCKS:-5}
for tool in "$ours" "$floor"; do
    [ -x "$tool" ] || { echo "missing $tool (build with -DZEL_BUILD_BENCH=ON first)" >&2; exit 2; }
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill ${ZEL_XVFB_PID:-} 2>/dev/null; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config
if [ -n "$xvfb" ]; then
    command -v Xvfb >/dev/null || { echo "missing Xvfb (apt-get install xvfb)" >&2; exit 2; }
    . "$(dirname "$0")/../scripts/lib/x11.sh"
    zel_start_xvfb "$runtime" 1280x900x24 || exit 2
    export QT_QPA_PLATFORM=xcb
    where="Xvfb"
else
    export QT_QPA_PLATFORM=offscreen
    where="offscreen"
fi
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "| Page ($where, median of $runs runs of $blocks × $keys keys) | zelcalc-tools | floor | ratio | paints: ours, floor |"
echo "|---|---|---|---|---|"
for page in standard marking network divider led; do
    : >"$runtime/ours" && : >"$runtime/floor"
    for i in $(seq "$runs"); do
        if [ $((i % 2)) -eq 1 ]; then
            "$ours" "$page" "$keys" "$blocks" 2>/dev/null >>"$runtime/ours"
            "$floor" "$page" "$keys" "$blocks" 2>/dev/null >>"$runtime/floor"
        else
            "$floor" "$page" "$keys" "$blocks" 2>/dev/null >>"$runtime/floor"
            "$ours" "$page" "$keys" "$blocks" 2>/dev/null >>"$runtime/ours"
        fi
    done
    ms=$(cut -d' ' -f2 "$runtime/ours" | median)
    floor_ms=$(cut -d' ' -f2 "$runtime/floor" | median)
    paints=$(cut -d' ' -f3 "$runtime/ours" | median)
    floor_paints=$(cut -d' ' -f3 "$runtime/floor" | median)
    ratio=$(awk -v a="$ms" -v b="$floor_ms" 'BEGIN {printf "%.2f", a / b}')
    echo "| $page | $ms ms | $floor_ms ms | $ratio | $paints, $floor_paints |"
done
