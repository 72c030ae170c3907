#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program natively on Wayland, under a headless weston, read off the protocol log
# (WAYLAND_DEBUG): the real zelcalc picks the Wayland platform by itself and opens the About
# box first; the program's entry run whole (app_tests) then shows the calculator after the
# About box's OK, at a fixed size, and every window carries the launcher's app id; once more
# with its lists opened, used and one left open before the close. weston
# decorates no windows itself, so the windows draw their own title bars (platform_tests).
#   wayland_weston.sh ZELCALC APP_TESTS DESKTOP_FILE PLATFORM_TESTS
set -euo pipefail
zelcalc=$1
app_tests=$2
app_id=$(basename "$3" .desktop)
platform_tests=$4
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=wayland-zel-$$
weston="" app=""
trap 'kill $app $weston 2>/dev/null || true; rm -rf "$runtime"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --no-config \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 300); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log" >&2; fail "weston did not start"; }

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
unset DISPLAY QT_QPA_PLATFORM
# Under the sanitizers: whole stacks for leak reports, so that the toolkit's own leaks on
# Wayland (Mesa's, from a driver it loads at run time) are told from ours.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
fi

# The toplevels of a protocol log, in the order made, one a line: title|app id|min size|
# max size|parent|the log's line numbers where it was made and destroyed. An object is
# "xdg_toplevel@16" in libwayland 1.21's log, "xdg_toplevel#16" in 1.23's.
toplevels() {
    awk '
        match($0, /get_toplevel\(new id xdg_toplevel[@#][0-9]+/) {
            id = substr($0, RSTART, RLENGTH); sub(/.*[@#]/, "", id); at[id] = ++n; made[n] = NR
        }
        match($0, /xdg_toplevel[@#][0-9]+\.(set_[a-z_]+\(.*\)|destroy\(\))/) {
            call = substr($0, RSTART, RLENGTH)
            split(call, part, /[@#.(]/); id = part[2]; what = part[3]
            arg = call; sub(/^[^(]*\(/, "", arg); sub(/\)$/, "", arg); gsub(/"/, "", arg)
            if (what == "destroy") gone[at[id]] = NR; else value[at[id], what] = arg
        }
        END {
            for (i = 1; i <= n; i++)
                printf "%s|%s|%s|%s|%s|%s|%s\n", value[i, "set_title"], value[i, "set_app_id"],
                       value[i, "set_min_size"], value[i, "set_max_size"],
                       value[i, "set_parent"] == "" ? "none" : value[i, "set_parent"], made[i],
                       gone[i]
        }' "$1"
}

# 1. The real program, on the platform Qt picks: the About box and nothing else.
WAYLAND_DEBUG=1 "$zelcalc" </dev/null >"$runtime/zelcalc.log" 2>&1 &
app=$!
for _ in $(seq 600); do
    grep -q 'xdg_toplevel[@#][0-9]*\.configure' "$runtime/zelcalc.log" && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
grep -q 'xdg_toplevel[@#][0-9]*\.configure' "$runtime/zelcalc.log" ||
    { tail -20 "$runtime/zelcalc.log" >&2; fail "zelcalc showed no window on Wayland"; }
kill "$app"
wait "$app" 2>/dev/null || true
app=""
toplevels "$runtime/zelcalc.log" >"$runtime/zelcalc.toplevels"
echo "== zelcalc's toplevels: title|app id|min size|max size|parent|made|destroyed (log lines)"
cat "$runtime/zelcalc.toplevels"
IFS='|' read -r title id _ <"$runtime/zelcalc.toplevels"
[ "$title" = About ] || fail "the first window is \"$title\", not the About box"
[ "$id" = "$app_id" ] || fail "the About box's app id is \"$id\", not \"$app_id\""
[ "$(wc -l <"$runtime/zelcalc.toplevels")" -eq 1 ] ||
    fail "another window appeared while the About box was open"

# 2. The program's entry run whole on Wayland: the About box, its OK, the calculator. A
# headless weston has no seat, and Qt's Wayland text-input context dereferences the missing
# keyboard on the test's synthetic keys; the compose input context needs none.
# A run that does not end (the timeout's kill, status 137) fails like any other.
status=0
QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose WAYLAND_DEBUG=1 timeout -s KILL 60 "$app_tests" \
    --gtest_filter=Program.RunsUntilTheMainWindowClosesAndReturnsTheLoopsStatus \
    </dev/null >"$runtime/app.log" 2>&1 || status=$?
if [ "$status" -eq 137 ]; then
    fail "app_tests did not end on Wayland within 60 s"
elif [ "$status" -ne 0 ]; then
    grep -v '^\[[0-9]' "$runtime/app.log" | tail -30 >&2
    fail "app_tests failed on Wayland (status $status)"
fi
grep -q '^\[  PASSED  \] 1 test' "$runtime/app.log" || fail "app_tests did not pass its test"
grep -q 'wl_registry[@#][0-9]*\.bind([0-9]*, "xdg_wm_base"' "$runtime/app.log" ||
    fail "app_tests did not run on Wayland"
toplevels "$runtime/app.log" >"$runtime/app.toplevels"
echo "== the entry's toplevels"
cat "$runtime/app.toplevels"
mapfile -t rows <"$runtime/app.toplevels"
[ ${#rows[@]} -eq 2 ] || fail "expected the About box and the calculator, saw ${#rows[@]} windows"
IFS='|' read -r title id _ _ _ _ about_gone <<<"${rows[0]}"
[ "$title" = About ] || fail "the first window is \"$title\", not the About box"
[ "$id" = "$app_id" ] || fail "the About box's app id is \"$id\", not \"$app_id\""
IFS='|' read -r title id min max _ main_made _ <<<"${rows[1]}"
[ "$title" = "Zel Calculator" ] || fail "the second window is \"$title\""
[ "$id" = "$app_id" ] || fail "the calculator's app id is \"$id\", not \"$app_id\""
[ -n "$min" ] && [ "$min" = "$max" ] && [ "$min" != "0, 0" ] ||
    fail "the calculator's size is not fixed (min $min, max $max)"
[ -n "$about_gone" ] && [ "$about_gone" -lt "$main_made" ] ||
    fail "the calculator appeared before the About box was closed"
echo "Wayland: About first with app id $app_id, calculator after OK at a fixed $min"

# 2b. The same, with the lists used before the close: one opened and dismissed, one picked from,
# one left open (a close after any list had been opened used to crash on Wayland).
status=0
QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose WAYLAND_DEBUG=1 timeout -s KILL 60 "$app_tests" \
    --gtest_filter=Program.ClosesAfterItsListsWereOpened </dev/null >"$runtime/lists.log" 2>&1 ||
    status=$?
if [ "$status" -ne 0 ]; then
    grep -v '^\[[0-9]' "$runtime/lists.log" | tail -30 >&2
    fail "the close after the lists failed on Wayland (status $status)"
fi
grep -q '^\[  PASSED  \] 1 test' "$runtime/lists.log" || fail "app_tests did not pass its list test"
# A headless weston has no seat, and without one Qt makes each list a toplevel of its own,
# titled with the program's name, instead of a popup.
popups=$(grep -Ec 'xdg_surface[@#][0-9]+\.get_popup|xdg_toplevel[@#][0-9]+\.set_title\("zelcalc"\)' \
    "$runtime/lists.log" || true)
[ "$popups" -ge 3 ] || fail "the lists opened as $popups Wayland windows, not 3"
echo "Wayland (weston): $popups lists opened, used and left open; the close ended with status 0"

# 3. No server-side decorations here: the windows draw their own title bars.
grep -q '"zxdg_decoration_manager_v1"' "$runtime/zelcalc.log" &&
    fail "this weston offers server-side decorations; the test needs one that does not"
QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose ZEL_EXPECT_OWN_TITLE_BAR=1 timeout -s KILL 60 \
    "$platform_tests" --gtest_filter='WaylandTitleBar.*' </dev/null >"$runtime/bar.log" 2>&1 ||
    { cat "$runtime/bar.log" >&2; fail "the title bar check failed on weston"; }
grep -q '^\[  PASSED  \] 1 test' "$runtime/bar.log" && ! grep -q SKIPPED "$runtime/bar.log" ||
    { cat "$runtime/bar.log" >&2; fail "the title bar check did not run on weston"; }
echo "Wayland (weston): no server-side decorations offered; the windows draw their own title bars"
