#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs Zel Calculator on Debian 12 or 13; installs what is missing.
#   ./build.sh run     build and start the calculator
#   ./build.sh test    build and pass every test
#   ./build.sh bench   build and run the benchmarks
#   ./build.sh package build the Debian package (build/zelcalc_VERSION_ARCH.deb)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${ZEL_BUILD_DIR:-$here/build}
jobs=$(nproc 2>/dev/null || echo 2)

# make: GCC runs the link-time optimisation's parts in parallel through it.
# libcairo2-dev: the command line draws its labels with cairo.
build_packages=(g++ make cmake ninja-build pkg-config qt6-base-dev fonts-dejavu-core libcairo2-dev)
# dpkg-shlibdeps (in dpkg-dev) and file work out the package's dependencies.
package_packages=(dpkg-dev file)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev locales clang libclang-rt-dev
    xvfb xauth xdotool openbox xclip x11-utils python3-xlib dbus at-spi2-core python3-pyatspi
    weston sway wtype qt6-wayland
    poppler-utils qpdf libxml2-utils
    "${package_packages[@]}" lintian appstream desktop-file-utils)

. "$here/scripts/lib/apt.sh"

configure_and_build() { # build folder, then CMake options
    local dir=$1
    shift
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
run)
    zel_install_missing "${build_packages[@]}"
    configure_and_build "$build" -DBUILD_TESTING=OFF -DZEL_BUILD_BENCH=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        # xvfb-run gives the window a screen of its own that nobody sees; the apt-get part,
        # and sudo, only where something is missing.
        install=
        if [ -n "$(zel_missing_packages xvfb xauth)" ]; then
            install="apt-get install xvfb xauth && "
            if [ "$(id -u)" -ne 0 ]; then
                command -v sudo >/dev/null && install="sudo $install" ||
                    install="su -c 'apt-get install xvfb xauth' && "
            fi
        fi
        cat >&2 <<MSG
Zel Calculator is built, but there is no display to show its window on
(neither DISPLAY nor WAYLAND_DISPLAY is set). Run it in a desktop session, or on a virtual
screen: there the window runs unseen (for scripts and checks) until Ctrl+C ends it:
    ${install}xvfb-run -a $build/app/zelcalc
Zel Resistor Tools is $build/tools/zelcalc-tools, started the same way.
The command-line calculator and resistor tools need no display:
    $build/cli/zelcalc-cli --volts 12 --resistance 2k
MSG
        exit 3
    fi
    echo "Starting $build/app/zelcalc; Zel Resistor Tools is $build/tools/zelcalc-tools," \
        "the command line $build/cli/zelcalc-cli" >&2
    exec "$build/app/zelcalc"
    ;;
test)
    zel_install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build "$build" -DBUILD_TESTING=ON -DZEL_BUILD_BENCH=ON
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    "$here/tests/cross/run.sh" "$build" # the engine on other CPUs, under qemu

    echo "== The same tests, built with AddressSanitizer and UndefinedBehaviorSanitizer"
    configure_and_build "$build-sanitized" -DZEL_SANITIZE=ON -DBUILD_TESTING=ON \
        -DZEL_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0 \
        ctest --test-dir "$build-sanitized" --output-on-failure -j "$jobs"

    echo "== Fuzzing the calculation for ${ZEL_FUZZ_SECONDS:-60} s"
    CC=clang CXX=clang++ configure_and_build "$build-fuzz" -DZEL_BUILD_FUZZ=ON
    # The corpus grows in a scratch folder that goes whatever the outcome; findings go to
    # the build folder, never into the source tree.
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
    cp "$here"/tests/fuzz/corpus/* "$corpus"
    mkdir -p "$build-fuzz/artifacts"
    log="$build-fuzz/fuzz.log"
    status=0
    "$build-fuzz/tests/fuzz/calc_fuzzer" -dict="$here/tests/fuzz/calc.dict" \
        -max_total_time="${ZEL_FUZZ_SECONDS:-60}" -print_final_stats=1 \
        -artifact_prefix="$build-fuzz/artifacts/" "$corpus" >"$log" 2>&1 &
    fuzzer=$!
    # A line of progress every few seconds, so that a long run is seen to be alive.
    while kill -0 "$fuzzer" 2>/dev/null; do
        sleep 5
        grep -E '^#[0-9]+' "$log" | tail -n 1 || true
    done
    wait "$fuzzer" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "== The fuzzer failed (status $status); its whole log:" >&2
        cat "$log" >&2
        exit "$status"
    fi
    grep -E '^(Done|stat::)' "$log" || true
    ;;
bench)
    zel_install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build "$build" -DBUILD_TESTING=OFF -DZEL_BUILD_BENCH=ON
    "$build/bench/engine_bench"
    "$build/bench/batch_throughput"
    "$build/bench/resistors_bench"
    "$build/bench/list_throughput"
    "$build/bench/combine_bench"
    QT_QPA_PLATFORM=offscreen "$build/bench/tools_keystroke"
    "$here/bench/tools_repaint.sh" 5 "$build"
    ;;
package)
    zel_install_missing "${build_packages[@]}" "${package_packages[@]}"
    configure_and_build "$build" -DBUILD_TESTING=OFF -DZEL_BUILD_BENCH=OFF
    (cd "$build" && cpack -G DEB) | tee "$build/cpack.log"
    deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$build/cpack.log")
    [ -f "$deb" ] || { echo "cpack wrote no package" >&2; exit 1; }
    sudo=
    [ "$(id -u)" -ne 0 ] && sudo="sudo "
    echo "Made $deb; install it with:"
    echo "    ${sudo}apt install $deb"
    ;;
*)
    echo "usage: $0 run | test | bench | package" >&2
    exit 2
    ;;
esac
