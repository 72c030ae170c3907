#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory of zelcalc-tools against a bare Qt Widgets window with five empty
# tab pages (bench/startup/bare_tabs.cpp), both from this build, under Xvfb.
#   bench/tools_startup.sh [RUNS] [BUILD_DIR]        (21 runs of each unless told)
# Time: from exec to the first mapped window, runs alternating, median. Memory: resident set
# half a second after that, median. zelcalc-tools starts with a configuration of its own,
# empty, so that no earlier run's inputs are answered at start.
set -euo pipefail
runs=${1:-21}
build=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
tools=$build/tools/zelcalc-tools
bare=$build/bench/startup/bare_tabs
first_map=$build/bench/startup/first_map
for tool in Xvfb "$tools" "$bare" "$first_map"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (build first; apt-get install xvfb)" >&2; exit 2; }
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill ${ZEL_XVFB_PID:-} 2>/dev/null; rm -rf "$runtime"' EXIT
. "$(dirname "$0")/../scripts/lib/x11.sh"
zel_start_xvfb "$runtime" 1280x900x24 || exit 2
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config
. "$(dirname "$0")/startup/measure.sh"

fresh_config() { rm -rf "$runtime/config"; }
before_pair=fresh_config
compare "$runs" "$tools" "$runtime/tools" "$bare" "$runtime/bare"
tools_ms=$(cut -d' ' -f1 "$runtime/tools" | median)
bare_ms=$(cut -d' ' -f1 "$runtime/bare" | median)
tools_kib=$(cut -d' ' -f2 "$runtime/tools" | median)
bare_kib=$(cut -d' ' -f2 "$runtime/bare" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
cat <<TABLE
| What (median of $runs runs) | zelcalc-tools | bare Qt window, five empty tabs | ratio |
|---|---|---|---|
| exec to first mapped window | $tools_ms ms | $bare_ms ms | $(ratio "$tools_ms" "$bare_ms") |
| resident memory after start | $tools_kib KiB | $bare_kib KiB | $(ratio "$tools_kib" "$bare_kib") |
TABLE
