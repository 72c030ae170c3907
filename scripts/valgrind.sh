#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# valgrind memcheck over the tests that drive the real widgets; prints each summary.
#   scripts/valgrind.sh [BUILD_DIR]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
status=0
for t in dialog_tests platform_tests app_tests; do
    echo "== $t"
    QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=30 \
        "$build/tests/$t" > "/tmp/valgrind-$t.log" 2>&1 || status=$?
    grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|PASSED|FAILED" "/tmp/valgrind-$t.log"
done
exit $status
