# SPDX-License-Identifier: MIT
# What the start-up benchmarks share, sourced by them: stopping a run, its resident set and
# processor ticks, the median of a column, and one measured start (first_map, in $first_map).
stop() { kill "$1" 2>/dev/null || true; while kill -0 "$1" 2>/dev/null; do sleep 0.02; done; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

measure() { # program -> "milliseconds rss_kib"
    local pid ms kib
    read -r pid ms < <("$first_map" "$1")
    sleep 0.5
    kib=$(rss "$pid")
    stop "$pid"
    echo "$ms $kib"
}

