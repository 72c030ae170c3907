#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zelcalc-tools started where no display can be opened: one line on stderr naming what was
# tried, nothing on stdout, status 1 (not the toolkit's abort). --help and --version need no
# display: their text on stdout, nothing on stderr, status 0.
#   tools_no_display.sh ZELCALC_TOOLS VERSION
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
failures=0
start() { # ARGS...: the status; stdout and stderr in $runtime
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$runtime" "$tools" "$@" </dev/null >"$runtime/out" 2>"$runtime/err" ||
        status=$?
    echo "$status"
}
tools=$1
version=$2

status=$(start)
expected="zelcalc-tools: cannot open a display: DISPLAY not set, WAYLAND_DISPLAY not set"
if [ "$status" -ne 1 ] || [ -s "$runtime/out" ] || [ "$(cat "$runtime/err")" != "$expected" ]; then
    echo "FAIL: status $status; stderr:" >&2
    cat "$runtime/err" >&2
    failures=$((failures + 1))
else
    echo "status 1: $expected"
fi

for option in --version -V --help -h "-style fusion --help"; do
    # shellcheck disable=SC2086 # the last case is two options
    status=$(start $option)
    first=$(head -n 1 "$runtime/out")
    case $option in
    *-V | *--version) wanted="zelcalc-tools (Zel Calculator) $version" ;;
    *) wanted="Usage: zelcalc-tools [Qt options]" ;;
    esac
    if [ "$status" -ne 0 ] || [ -s "$runtime/err" ] || [ "$first" != "$wanted" ]; then
        echo "FAIL: zelcalc-tools $option: status $status, first line \"$first\"; stderr:" >&2
        cat "$runtime/err" >&2
        failures=$((failures + 1))
    else
        echo "zelcalc-tools $option: status 0: $first"
    fi
done
[ "$failures" -eq 0 ]
