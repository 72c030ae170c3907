#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# valgrind memcheck over the tests that drive the real widgets; prints each summary and keeps
# each log in the build folder. Installs valgrind when it is missing.
#   scripts/valgrind.sh [BUILD_DIR]     (after ./build.sh test)
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
tests=(dialog_tests platform_tests app_tests)

for t in "${tests[@]}"; do
    if [ ! -x "$build/tests/$t" ]; then
        echo "scripts/valgrind.sh: there is no $build/tests/$t; build the tests first" \
            "(./build.sh test)" >&2
        exit 2
    fi
done

if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed; installing the Debian package valgrind"
    . "$(dirname "$0")/lib/apt.sh"
    if ! zel_install_missing valgrind || ! command -v valgrind >/dev/null; then
        echo "scripts/valgrind.sh: valgrind is missing and could not be installed;" \
            "install it (apt-get install valgrind) and run this again" >&2
        exit 2
    fi
fi

status=0
for t in "${tests[@]}"; do
    log=$build/valgrind-$t.log
    echo "== $t (log: $log)"
    QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=30 \
        "$build/tests/$t" >"$log" 2>&1 || status=$?
    grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|PASSED|FAILED" "$log"
done
[ "$status" -eq 0 ] || echo "scripts/valgrind.sh: a run failed (status $status); see its log" >&2
exit $status
