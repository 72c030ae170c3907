#!/usr/bin/env bash
# Sets up, builds and runs Zel Calculator on Debian 12; installs what is missing.
#   ./build.sh run     build and start the calculator
#   ./build.sh test    build and pass every test
#   ./build.sh bench   build and run the benchmarks
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${ZEL_BUILD_DIR:-$here/build}
jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev locales)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" </dev/null
}

configure_and_build() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build" -j "$jobs"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    configure_and_build -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        cat >&2 <<MSG
Zel Calculator is built, but there is no display to show its window on
(neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it on a desktop session, or on a virtual screen:
    sudo apt-get install xvfb && xvfb-run -a $build/app/zelcalc
The command-line calculator needs no display:
    $build/cli/zelcalc-cli --volts 12 --resistance 2
MSG
        exit 3
    fi
    exec "$build/app/zelcalc"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=ON
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
bench)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON
    "$build/bench/engine_bench"
    "$build/bench/batch_throughput"
    ;;
*)
    echo "usage: $0 run | test | bench" >&2
    exit 2
    ;;
esac
