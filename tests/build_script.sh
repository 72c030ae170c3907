#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a newcomer meets in ./build.sh before anything is built.
#   build_script.sh messages SOURCE_DIR
#       ./build.sh run without a display names every package its xvfb-run line needs; a user
#       without sudo is told in one line what is missing and what to run as root; a user whom
#       sudo refuses sees sudo's own message. Each ends with a failing status.
#   build_script.sh lto SOURCE_DIR CXX
#       the command-line program built where there is no make (GCC's parallel link-time
#       optimisation needs it) links without a warning.
set -euo pipefail
mode=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work" # for the user the sudo cases run as
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A folder of every program on PATH but the named ones.
path_without() { # FOLDER NAME...
    local folder=$1 dir file name
    shift
    mkdir -p "$folder"
    IFS=: read -ra dirs <<<"$PATH"
    for dir in "${dirs[@]}"; do
        for file in "$dir"/*; do
            name=${file##*/}
            [ -x "$file" ] && [ ! -e "$folder/$name" ] || continue
            [[ " $* " == *" $name "* ]] || ln -s "$file" "$folder/$name"
        done
    done
}

# A user who is not root: nobody, when the tests run as root; otherwise the user running them.
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

case $mode in
messages)
    # ./build.sh run, the build itself stood in for, and every package taken as installed.
    mkdir "$work/stubs"
    printf '#!/bin/sh\nexit 0\n' >"$work/stubs/cmake"
    printf '#!/bin/sh\necho "install ok installed"\n' >"$work/stubs/dpkg-query"
    chmod 755 "$work/stubs/cmake" "$work/stubs/dpkg-query"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/stubs:$PATH" \
        ZEL_BUILD_DIR="$work/build" "$source/build.sh" run </dev/null >"$work/run.out" \
        2>"$work/run.err" || status=$?
    [ "$status" -eq 3 ] || { cat "$work/run.err" >&2; fail "./build.sh run ended with $status"; }
    hint=$(grep -m 1 "xvfb-run -a $work/build/app/zelcalc" "$work/run.err") ||
        fail "no xvfb-run line in: $(cat "$work/run.err")"
    packages=" $(sed -n 's/.*apt-get install \(.*\) && xvfb-run.*/\1/p' <<<"$hint") "
    # xvfb-run starts Xvfb and gives it a cookie with xauth: both must come with the line.
    for program in Xvfb xauth; do
        file=$(command -v "$program") ||
            fail "$program is not installed (./build.sh test installs it)"
        package=$(dpkg-query -S "$(readlink -f "$file")" | sed 's/:.*//')
        [[ "$packages" == *" $package "* ]] ||
            fail "the line '$hint' leaves out $package, which has $program"
    done
    xvfb-run -a true || fail "xvfb-run, as the line runs it, fails"
    echo "./build.sh run: $hint"

    # apt.sh as a user: without sudo, and with a sudo that refuses.
    cp "$source/scripts/lib/apt.sh" "$work/apt.sh"
    path_without "$work/no-sudo" sudo
    install_as_user() { # PATH; prints the status, stderr in $work/apt.err
        local status=0
        as_user env PATH="$1" bash -c 'set -euo pipefail; . "$1"; zel_install_missing zel-none
            echo "went on"' _ "$work/apt.sh" >"$work/apt.out" 2>"$work/apt.err" </dev/null ||
            status=$?
        echo "$status"
    }
    status=$(install_as_user "$work/no-sudo")
    [ "$status" -ne 0 ] || fail "no failing status without sudo"
    [ "$(wc -l <"$work/apt.err")" -eq 1 ] ||
        fail "not one line without sudo: $(cat "$work/apt.err")"
    grep -q "zel-none" "$work/apt.err" && grep -q "as root" "$work/apt.err" ||
        fail "the line does not name the package and what to run as root: $(cat "$work/apt.err")"
    ! grep -q "went on" "$work/apt.out" || fail "went on without sudo"
    echo "without sudo (status $status): $(cat "$work/apt.err")"

    mkdir "$work/refusing"
    printf '#!/bin/sh\necho "nobody is not in the sudoers file." >&2\nexit 1\n' \
        >"$work/refusing/sudo"
    chmod 755 "$work/refusing" "$work/refusing/sudo"
    status=$(install_as_user "$work/refusing:$work/no-sudo")
    [ "$status" -ne 0 ] || fail "no failing status when sudo refuses"
    [ "$(cat "$work/apt.err")" = "nobody is not in the sudoers file." ] ||
        fail "sudo's refusal is not what is shown: $(cat "$work/apt.err")"
    ! grep -q "went on" "$work/apt.out" || fail "went on when sudo refused"
    echo "sudo refusing (status $status): $(cat "$work/apt.err")"
    ;;
lto)
    cxx=$3
    path_without "$work/bin" make gmake
    PATH="$work/bin" cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DZEL_BUILD_GUI=OFF \
        -DBUILD_TESTING=OFF -DZEL_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 ||
        { cat "$work/configure.log" >&2; fail "cannot configure"; }
    PATH="$work/bin" cmake --build "$work/build" -j 2 --target zelcalc-cli \
        >"$work/build.log" 2>&1 ||
        { cat "$work/build.log" >&2; fail "the build failed"; }
    if grep -i "warning" "$work/build.log"; then
        fail "the build without make warns"
    fi
    "$work/build/cli/zelcalc-cli" --volts 12 --resistance 2 >/dev/null || fail "the program fails"
    echo "built without make, no warning"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
