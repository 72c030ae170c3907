#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program closed on Wayland as a user closes it, many times over on a busy machine:
# under a headless sway, the About box and then the calculator are closed through the
# compositor (what a title-bar button sends: xdg_toplevel.close), and each run must end with
# status 0, having said nothing (it runs without a UTF-8 locale, where Qt 6.8 would otherwise
# note its own switch to one). A run whose windows are gone but whose process lives on is a
# hang and fails. First, sway decorates windows itself (xdg-decoration): Qt asks it to, sway
# draws its title bar on the About box, and the windows draw none of their own
# (platform_tests).
#   wayland_sway.sh ZELCALC [CLOSES [PLATFORM_TESTS]]
# ZEL_WINDOWS names the windows closed in turn, separated by ';': "About;Zel Calculator" when
# not set (zelcalc-tools: "Zel Resistor Tools").
# ZEL_LIST_KEYS, where set, are wtype's arguments for what a user does in the last window before
# closing it (open a list, dismiss it, pick from it, leave it open); a first run, with the
# protocol logged, shows that a list opened.
# ZEL_HANG_SECONDS (30) is how long an ended run may take to leave; ZEL_COUNT_FAULTS=1 goes on
# after a run that hung, failed or said something, and counts each kind, for measuring.
set -euo pipefail
zelcalc=$1
closes=${2:-50}
counting=${ZEL_COUNT_FAULTS:-${ZEL_COUNT_HANGS:-}}
platform_tests=${3:-}
IFS=';' read -r -a titles <<<"${ZEL_WINDOWS:-About;Zel Calculator}"
hang_seconds=${ZEL_HANG_SECONDS:-30}
read -r -a list_keys <<<"${ZEL_LIST_KEYS:-}"

# sway will not run as root: it runs as nobody in a folder of its own, the program as we are.
compositor_dir=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$compositor_dir" "$runtime"
printf 'xwayland disable\n' >"$compositor_dir/config"
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$compositor_dir"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    as_compositor=()
fi
sway="" app="" load=()
cleanup() {
    kill "${load[@]}" $app $sway 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$compositor_dir" "$runtime"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

env -i PATH="$PATH" HOME="$compositor_dir" XDG_RUNTIME_DIR="$compositor_dir" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_compositor[@]}" sway -c "$compositor_dir/config" >"$runtime/sway.log" 2>&1 &
sway=$!
for _ in $(seq 300); do
    compgen -G "$compositor_dir/sway-ipc.*.sock" >/dev/null && [ -S "$compositor_dir/wayland-1" ] &&
        break
    kill -0 "$sway" 2>/dev/null || break
    sleep 0.1
done
SWAYSOCK=$(compgen -G "$compositor_dir/sway-ipc.*.sock" | head -n 1) ||
    { cat "$runtime/sway.log" >&2; fail "sway did not start"; }
# Settings a program keeps go to the run's folder, not the user's.
export SWAYSOCK XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$compositor_dir/wayland-1 \
    XDG_CONFIG_HOME=$runtime/config
unset DISPLAY QT_QPA_PLATFORM

# Succeeds once the run `pid` has a window titled `title`; returns 1 at once if the run has
# ended (it fails the test unless faults are counted).
has_window() {
    swaymsg -q "[pid=$1 title=\"^$2\$\"] mark --add zel-seen" 2>/dev/null
}
await_window() { # pid title
    for _ in $(seq 600); do
        has_window "$1" "$2" && return 0
        if ! kill -0 "$1" 2>/dev/null; then
            [ "$counting" = 1 ] || { cat "$runtime/run.log" >&2; fail "run $i ended before it showed \"$2\""; }
            return 1
        fi
        sleep 0.05
    done
    fail "run $i showed no window \"$2\""
}

# The first window (the About box) decorated by sway: the protocol log shows sway choosing
# server-side decorations (mode 2) for the window, and sway's tree a border of its own, not
# "csd".
i=0
WAYLAND_DEBUG=1 "$zelcalc" </dev/null >"$runtime/debug.log" 2>&1 &
app=$!
await_window "$app" "${titles[0]}"
border=$(swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[2] and node.get("pid") == int(sys.argv[1]):
        print(node.get("border"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$app" "${titles[0]}")
kill "$app"
wait "$app" 2>/dev/null || true
app=""
grep -Eq 'zxdg_toplevel_decoration_v1[@#][0-9]+\.configure\(2\)' "$runtime/debug.log" ||
    { grep decoration "$runtime/debug.log" >&2; fail "sway did not decorate \"${titles[0]}\""; }
[ -n "$border" ] && [ "$border" != csd ] ||
    fail "sway draws no title bar on \"${titles[0]}\" (border \"$border\")"
if [ -n "$platform_tests" ]; then
    QT_QPA_PLATFORM=wayland ZEL_EXPECT_OWN_TITLE_BAR=0 timeout -s KILL 60 "$platform_tests" \
        --gtest_filter='WaylandTitleBar.*' </dev/null >"$runtime/bar.log" 2>&1 ||
        { cat "$runtime/bar.log" >&2; fail "the title bar check failed on sway"; }
    grep -q '^\[  PASSED  \] 1 test' "$runtime/bar.log" && ! grep -q SKIPPED "$runtime/bar.log" ||
        { cat "$runtime/bar.log" >&2; fail "the title bar check did not run on sway"; }
fi
echo "Wayland (sway): server-side decorations; sway's border \"$border\", no title bar of ours"

# The keys of ZEL_LIST_KEYS, typed into the last window of run `pid` once it shows.
use_lists() {
    [ ${#list_keys[@]} -gt 0 ] || return 0
    wtype "${list_keys[@]}"
}

# Every window closed in turn through the compositor once it shows, the lists used in the last.
close_windows() { # pid
    local n=0
    for title in "${titles[@]}"; do
        await_window "$1" "$title" || return 0
        n=$((n + 1))
        [ "$n" -eq ${#titles[@]} ] && use_lists
        swaymsg -q "[pid=$1 title=\"^$title\$\"] kill"
    done
}

if [ ${#list_keys[@]} -gt 0 ]; then
    i=0
    LC_ALL=C WAYLAND_DEBUG=1 "$zelcalc" </dev/null >"$runtime/lists.log" 2>&1 &
    app=$!
    close_windows "$app"
    status=0
    timeout -s KILL "$hang_seconds" tail --pid="$app" -f /dev/null || fail "the run with lists hung"
    wait "$app" || status=$?
    app=""
    grep -Eq 'xdg_surface[@#][0-9]+\.get_popup' "$runtime/lists.log" ||
        { grep -E 'wl_keyboard|popup' "$runtime/lists.log" | tail -20 >&2; fail "no list opened"; }
    if [ "$status" -ne 0 ]; then
        [ "$counting" = 1 ] || fail "the run that opened lists ended with status $status"
        echo "the run that opened lists ended with status $status" >&2
    fi
    echo "Wayland (sway): $(grep -Ec 'xdg_surface[@#][0-9]+\.get_popup' "$runtime/lists.log")" \
        "lists opened and used before the close; status 0"
fi

# Load: two processors kept busy while the program starts and ends.
for _ in 1 2; do
    (while :; do :; done) &
    load+=($!)
done

hangs=0 failed=0 said=0
started=$(date +%s)
for i in $(seq "$closes"); do
    LC_ALL=C "$zelcalc" </dev/null >"$runtime/run.log" 2>&1 &
    app=$!
    # Each window closed once it shows; a run that ended early is counted below.
    close_windows "$app"
    ended=""
    for _ in $(seq $((hang_seconds * 20))); do
        kill -0 "$app" 2>/dev/null || { ended=yes; break; }
        sleep 0.05
    done
    if [ -z "$ended" ]; then
        hangs=$((hangs + 1))
        echo "run $i: still running ${hang_seconds} s after its window was closed; its threads:"
        for task in /proc/"$app"/task/*; do
            echo "  $(cat "$task/comm" 2>/dev/null) in $(cat "$task/wchan" 2>/dev/null)"
        done
        kill -KILL "$app"
        wait "$app" 2>/dev/null || true
        app=""
        [ "$counting" = 1 ] || fail "run $i hung at exit"
        continue
    fi
    status=0
    wait "$app" || status=$?
    app=""
    if [ "$status" -ne 0 ]; then
        failed=$((failed + 1))
        cat "$runtime/run.log" >&2
        [ "$counting" = 1 ] || fail "run $i ended with status $status"
        echo "run $i ended with status $status" >&2
    elif [ -s "$runtime/run.log" ]; then
        said=$((said + 1))
        cat "$runtime/run.log" >&2
        [ "$counting" = 1 ] || fail "run $i said something"
        echo "run $i said the above" >&2
    fi
done
echo "Wayland (sway): $closes runs closed through the compositor under load, $hangs hung," \
    "$failed failed, $said said something; $(($(date +%s) - started)) s"
[ $((hangs + failed + said)) -eq 0 ] || fail "$((hangs + failed + said)) of $closes runs did not end quietly"
