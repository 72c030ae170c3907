#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a builder makes it.
#   package_steps.sh refused SOURCE_DIR BUILD_DIR CPACK
#       cpack refuses, with a message and a failing status, when dpkg-shlibdeps or file is
#       missing, and writes no package.
#   package_steps.sh reproducible SOURCE_DIR BUILD_DIR CPACK CMAKE_ARGS...
#       the same sources built again in another folder (configured with CMAKE_ARGS) give the
#       same package byte for byte; its files are dated from the last commit; it depends on
#       the libraries it links.
set -euo pipefail
mode=$1
source=$2
build=$3
cpack=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The tools cannot be taken off this machine, so cpack is pointed at ones that are not there,
# through the names its Debian generator looks them up by.
refused() { # what is missing, cpack's -D options
    local missing=$1 status=0
    shift
    "$cpack" --config "$build/CPackConfig.cmake" -B "$work/refused" "$@" \
        >"$work/refused.log" 2>&1 || status=$?
    cat "$work/refused.log"
    [ "$status" -ne 0 ] || fail "cpack made a package without $missing"
    grep -q "Not making the Debian package: $missing" "$work/refused.log" ||
        fail "cpack's refusal does not say that $missing is missing"
    if compgen -G "$work/refused/*.deb" >/dev/null; then
        fail "a package was written all the same"
    fi
    rm -rf "$work/refused"
}

package() { # build folder, where the package goes; prints the package's path
    (cd "$work" && env -u SOURCE_DATE_EPOCH "$cpack" --config "$1/CPackConfig.cmake" -B "$2") \
        >"$2.log" 2>&1 || { cat "$2.log" >&2; fail "cpack failed for $1"; }
    ls "$2"/*.deb
}

case $mode in
refused)
    refused dpkg-shlibdeps -D SHLIBDEPS_EXECUTABLE=/nonexistent/dpkg-shlibdeps
    refused "dpkg-shlibdeps and file" -D SHLIBDEPS_EXECUTABLE=/nonexistent/dpkg-shlibdeps \
        -D FILE_EXECUTABLE=/nonexistent/file
    echo "cpack refuses without dpkg-shlibdeps or file"
    ;;
reproducible)
    echo "== A second build of $source in $work/second"
    cmake -S "$source" -B "$work/second" -DBUILD_TESTING=OFF -DZEL_BUILD_BENCH=OFF "$@" \
        >"$work/second.log" 2>&1 || { cat "$work/second.log" >&2; fail "cannot configure"; }
    cmake --build "$work/second" -j "$(nproc)" >>"$work/second.log" 2>&1 ||
        { cat "$work/second.log" >&2; fail "the second build failed"; }
    first=$(package "$build" "$work/first-package")
    second=$(package "$work/second" "$work/second-package")
    echo "== $first"
    echo "== $second"
    if ! cmp "$first" "$second"; then
        dpkg-deb -R "$first" "$work/first-tree"
        dpkg-deb -R "$second" "$work/second-tree"
        diff -r "$work/first-tree" "$work/second-tree" >&2 || true
        fail "two builds of the same sources gave different packages"
    fi

    [ -n "$(dpkg-deb -f "$first" Depends)" ] || fail "the package depends on nothing"
    # Every file of the package carries the time of the last commit (when there is one).
    if epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
        expected=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
        dates=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time |
            awk '{ print $4, $5 }' | sort -u)
        [ "$dates" = "$expected" ] ||
            fail "the package's files are dated"$'\n'"$dates"$'\n'"not $expected, the last commit"
        echo "files dated $expected, the last commit"
    fi
    echo "two builds, one package: $(basename "$first"), $(stat -c %s "$first") bytes"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
