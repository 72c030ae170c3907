# SPDX-License-Identifier: MIT
# What the start-up benchmarks share, sourced by them: stopping a run, its resident set and
# processor ticks, the median of a column, one measured start (first_map, in $first_map), and
# the starts of two programs in turn.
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

# RUNS starts of each program, alternating which goes first, after one of each to warm the
# caches; each start's "milliseconds rss_kib" appended to its file. Before each pair,
# $before_pair runs when set (a fresh configuration).
compare() { # runs program-a file-a program-b file-b
    local i
    measure "$2" >/dev/null
    measure "$4" >/dev/null
    : >"$3" && : >"$5"
    for i in $(seq "$1"); do
        [ -n "${before_pair:-}" ] && $before_pair
        if [ $((i % 2)) -eq 1 ]; then
            measure "$2" >>"$3"; measure "$4" >>"$5"
        else
            measure "$4" >>"$5"; measure "$2" >>"$3"
        fi
    done
}
