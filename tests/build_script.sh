#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a newcomer meets in ./build.sh before anything is built.
#   build_script.sh messages SOURCE_DIR
#       ./build.sh run without a display: the xvfb-run line, with the apt-get install of every
#       package it needs only where one is missing (through sudo for a user, su without sudo),
#       what the window does there, how it ends, and the other programs. A user without sudo
#       is told in one line what is missing and what to run as root; a user whom sudo refuses
#       sees sudo's own message, then one line saying what to ask root to install. Each ends
#       with a failing status; with a sudo that lets us, the install goes on.
#   build_script.sh lto SOURCE_DIR CXX
#       the command-line program built in Release where there is no make (GCC's parallel
#       link-time optimisation needs it) compiles and links without a warning.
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
    # ./build.sh run, the build itself stood in for, every package taken as installed but
    # those of $ZEL_STUB_MISSING.
    mkdir "$work/stubs"
    printf '#!/bin/sh\nexit 0\n' >"$work/stubs/cmake"
    cat >"$work/stubs/dpkg-query" <<'STUB'
#!/bin/sh
for package; do :; done
case " ${ZEL_STUB_MISSING:-} " in *" $package "*) exit 1 ;; esac
echo "install ok installed"
STUB
    # A sudo that lets everything through, and says what it was asked.
    mkdir "$work/sudo"
    printf '#!/bin/sh\necho "sudo $*"\n' >"$work/sudo/sudo"
    chmod 755 "$work/stubs" "$work/stubs/cmake" "$work/stubs/dpkg-query" "$work/sudo" \
        "$work/sudo/sudo"
    path_without "$work/no-sudo" sudo
    # The script and what it sources, where the user can read them (the sources may be in
    # root's home, which nobody may enter); the build itself is stood in for.
    mkdir -p "$work/source/scripts/lib"
    cp "$source/build.sh" "$work/source/"
    cp "$source/scripts/lib/apt.sh" "$work/source/scripts/lib/"
    chmod -R a+rX "$work/source"
    run_without_display() { # WHO (root or user) PATH MISSING; the hint's line in $hint
        local status=0 run=()
        [ "$1" = user ] && run=(as_user)
        "${run[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            PATH="$work/stubs:$2" ZEL_STUB_MISSING="$3" ZEL_BUILD_DIR="$work/build" \
            "$work/source/build.sh" run </dev/null >"$work/run.out" 2>"$work/run.err" || status=$?
        [ "$status" -eq 3 ] ||
            { cat "$work/run.err" >&2; fail "./build.sh run ($1) ended with $status"; }
        hint=$(grep -m 1 "xvfb-run -a $work/build/app/zelcalc\$" "$work/run.err") ||
            fail "no xvfb-run line in: $(cat "$work/run.err")"
        hint=${hint#"${hint%%[! ]*}"}
        # What the window does there and how it ends; the other programs, by their paths.
        for said in "runs unseen" "until Ctrl+C ends it" "$work/build/tools/zelcalc-tools" \
            "$work/build/cli/zelcalc-cli --volts 12 --resistance 2k"; do
            grep -qF -- "$said" "$work/run.err" ||
                fail "./build.sh run ($1) does not say \"$said\": $(cat "$work/run.err")"
        done
        echo "./build.sh run ($1, missing: ${3:-nothing}): $hint"
    }

    # Nothing to install: the line alone, no apt-get and no sudo.
    run_without_display root "$PATH" ""
    [ "$hint" = "xvfb-run -a $work/build/app/zelcalc" ] || fail "more than xvfb-run: '$hint'"
    run_without_display user "$work/sudo:$work/no-sudo" ""
    [ "$hint" = "xvfb-run -a $work/build/app/zelcalc" ] || fail "more than xvfb-run: '$hint'"

    # Something to install: as root apt-get, as a user with sudo, without sudo through su.
    run_without_display root "$PATH" "xvfb"
    [[ "$hint" == "apt-get install "* ]] || fail "not apt-get as root: '$hint'"
    run_without_display user "$work/no-sudo" "xauth"
    [[ "$hint" == "su -c 'apt-get install "*"' && xvfb-run"* ]] || fail "not su: '$hint'"
    run_without_display user "$work/sudo:$work/no-sudo" "xvfb xauth"
    [[ "$hint" == "sudo apt-get install "* ]] || fail "no sudo: '$hint'"
    packages=" $(sed -n "s/.*apt-get install \([^']*\)'* && xvfb-run.*/\1/p" <<<"$hint") "
    # xvfb-run starts Xvfb and gives it a cookie with xauth: both must come with the line.
    for program in Xvfb xauth; do
        file=$(command -v "$program") ||
            fail "$program is not installed (./build.sh test installs it)"
        package=$(dpkg-query -S "$(readlink -f "$file")" | sed 's/:.*//')
        [[ "$packages" == *" $package "* ]] ||
            fail "the line '$hint' leaves out $package, which has $program"
    done
    xvfb-run -a true || fail "xvfb-run, as the line runs it, fails"

    # apt.sh as a user: without sudo, with a sudo that refuses, and with one that lets us.
    cp "$source/scripts/lib/apt.sh" "$work/apt.sh"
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
    # sudo's own refusal, then one line: what to ask root to install.
    [ "$(head -n 1 "$work/apt.err")" = "nobody is not in the sudoers file." ] ||
        fail "sudo's refusal is not what is shown first: $(cat "$work/apt.err")"
    [ "$(wc -l <"$work/apt.err")" -eq 2 ] ||
        fail "not one line after sudo's refusal: $(cat "$work/apt.err")"
    tail -n 1 "$work/apt.err" | grep -q "ask root to run 'apt-get install zel-none'" ||
        fail "the line does not say what to ask root for: $(cat "$work/apt.err")"
    ! grep -q "went on" "$work/apt.out" || fail "went on when sudo refused"
    echo "sudo refusing (status $status): $(cat "$work/apt.err")"

    status=$(install_as_user "$work/sudo:$work/no-sudo")
    [ "$status" -eq 0 ] && grep -q "went on" "$work/apt.out" ||
        fail "did not go on with a sudo that lets us: $(cat "$work/apt.err")"
    grep -q "^sudo env DEBIAN_FRONTEND=noninteractive apt-get .* install .*zel-none" \
        "$work/apt.out" || fail "did not install through sudo: $(cat "$work/apt.out")"
    echo "sudo letting us: $(grep -c '^sudo' "$work/apt.out") commands through sudo"
    ;;
lto)
    cxx=$3
    path_without "$work/bin" make gmake
    PATH="$work/bin" cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DZEL_BUILD_GUI=OFF \
        -DBUILD_TESTING=OFF -DZEL_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 ||
        { cat "$work/configure.log" >&2; fail "cannot configure"; }
    PATH="$work/bin" cmake --build "$work/build" -j 2 --target zelcalc-cli \
        >"$work/build.log" 2>&1 ||
        { cat "$work/build.log" >&2; fail "the build failed"; }
    if grep -i "warning" "$work/build.log"; then
        fail "the Release build without make warns"
    fi
    "$work/build/cli/zelcalc-cli" --volts 12 --resistance 2 >/dev/null || fail "the program fails"
    echo "built in Release without make, no warning"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
