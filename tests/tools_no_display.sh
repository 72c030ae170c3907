#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zelcalc-tools started where no display can be opened: one line on stderr naming what was
# tried, nothing on stdout, status 1 (not the toolkit's abort).
#   tools_no_display.sh ZELCALC_TOOLS
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" \
    "$1" </dev/null >"$runtime/out" 2>"$runtime/err" || status=$?
expected="zelcalc-tools: cannot open a display: DISPLAY not set, WAYLAND_DISPLAY not set"
if [ "$status" -ne 1 ] || [ -s "$runtime/out" ] || [ "$(cat "$runtime/err")" != "$expected" ]; then
    echo "FAIL: status $status; stderr:" >&2
    cat "$runtime/err" >&2
    exit 1
fi
echo "status 1: $expected"
