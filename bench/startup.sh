#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time, memory and idle cost of zelcalc against a bare Qt Widgets program with one
# dialog of the same kinds and number of controls, both from this build, under Xvfb.
#   bench/startup.sh [RUNS] [BUILD_DIR]        (21 runs of each unless told)
# Time: from exec to the first mapped window (the About box for zelcalc), runs alternating,
# median; processor time until then (user and system, the program ended at that moment). Memory: resident set half a second after that window is mapped, median. Idle: share
# of one core over 10 s, with the About box open and after it is closed.
set -euo pipefail
runs=${1:-21}
build=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
zelcalc=$build/app/zelcalc
bare=$build/bench/startup/bare_dialog
first_map=$build/bench/startup/first_map
. "$(dirname "$0")/../scripts/lib/x11.sh"
zel_need_tools "build first; apt-get install xvfb xdotool" Xvfb xdotool "$zelcalc" "$bare" "$first_map"

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill ${ZEL_XVFB_PID:-} 2>/dev/null; rm -rf "$runtime"' EXIT
zel_start_xvfb "$runtime" 1280x900x24 || exit 2
export XDG_RUNTIME_DIR=$runtime

. "$(dirname "$0")/startup/measure.sh"

cpu_time() { # program -> processor milliseconds until its first window is mapped
    local _pid _ms cpu
    read -r _pid _ms cpu < <("$first_map" --cpu "$1")
    echo "$cpu"
}

measure "$zelcalc" >/dev/null # warm the font and file caches for both
measure "$bare" >/dev/null
: >"$runtime/zel" && : >"$runtime/bare" && : >"$runtime/zel_cpu" && : >"$runtime/bare_cpu"
for i in $(seq "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then
        measure "$zelcalc" >>"$runtime/zel"; measure "$bare" >>"$runtime/bare"
        cpu_time "$zelcalc" >>"$runtime/zel_cpu"; cpu_time "$bare" >>"$runtime/bare_cpu"
    else
        measure "$bare" >>"$runtime/bare"; measure "$zelcalc" >>"$runtime/zel"
        cpu_time "$bare" >>"$runtime/bare_cpu"; cpu_time "$zelcalc" >>"$runtime/zel_cpu"
    fi
done
zel_cpu=$(median <"$runtime/zel_cpu")
bare_cpu=$(median <"$runtime/bare_cpu")
zel_ms=$(cut -d' ' -f1 "$runtime/zel" | median)
bare_ms=$(cut -d' ' -f1 "$runtime/bare" | median)
zel_kib=$(cut -d' ' -f2 "$runtime/zel" | median)
bare_kib=$(cut -d' ' -f2 "$runtime/bare" | median)

idle() { # pid -> percent of a core over 10 s
    local t0 t1 hz
    hz=$(getconf CLK_TCK)
    t0=$(ticks "$1"); sleep 10; t1=$(ticks "$1")
    awk -v t="$((t1 - t0))" -v hz="$hz" 'BEGIN {printf "%.2f", t / hz / 10 * 100}'
}
read -r pid _ < <("$first_map" "$zelcalc")
sleep 1
idle_about=$(idle "$pid")
about=$(xdotool search --onlyvisible --name '^About$' | head -1)
xdotool windowfocus --sync "$about" key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Zel Calculator$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
idle_main=$(idle "$pid")
stop "$pid"
read -r pid _ < <("$first_map" "$bare")
sleep 1
idle_bare=$(idle "$pid")
stop "$pid"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
cat <<TABLE
| What (median of $runs runs) | zelcalc | bare Qt dialog | ratio |
|---|---|---|---|
| exec to first mapped window | $zel_ms ms | $bare_ms ms | $(ratio "$zel_ms" "$bare_ms") |
| processor time until then | $zel_cpu ms | $bare_cpu ms | $(ratio "$zel_cpu" "$bare_cpu") |
| resident memory after start | $zel_kib KiB | $bare_kib KiB | $(ratio "$zel_kib" "$bare_kib") |
| idle, 10 s, About box open | $idle_about % of a core | $idle_bare % of a core | |
| idle, 10 s, About box closed | $idle_main % of a core | | |
TABLE
