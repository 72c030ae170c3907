#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The engine and zelcalc-cli on other CPUs: built with Debian's cross compilers, statically
# linked, run under qemu user emulation. Each CPU must pass the engine's tests (and the resistor
# tools') and show, byte for byte, what the native build shows for the results table and for
# generated rows.
#   tests/cross/run.sh NATIVE_BUILD_FOLDER
# Environment:
#   ZEL_CROSS_CPUS      the CPUs (default: arm64 armhf i386 ppc64el s390x; also riscv64)
#   ZEL_CROSS_EVERYDAY  everyday rows compared (default 20000)
#   ZEL_CROSS_RANDOM    random and edge rows compared (default 20000)
#   ZEL_CROSS_EXPONENTS rows in long exponent notation compared (default 20000)
#   ZEL_CROSS_TIES      rows that show exact ties, their neighbours and huge values as they
#                       are (default 20000)
#   ZEL_CROSS_DIR       where the builds go (default: NATIVE_BUILD_FOLDER-cross)
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:?usage: $0 NATIVE_BUILD_FOLDER}" && pwd)
out=${ZEL_CROSS_DIR:-$native-cross}
cpus=(${ZEL_CROSS_CPUS:-arm64 armhf i386 ppc64el s390x})
everyday=${ZEL_CROSS_EVERYDAY:-20000}
random=${ZEL_CROSS_RANDOM:-20000}
exponents=${ZEL_CROSS_EXPONENTS:-20000}
ties=${ZEL_CROSS_TIES:-20000}
jobs=$(nproc 2>/dev/null || echo 2)

# CPU: GNU triplet, CMake's processor name, qemu's name for it.
declare -A triplet=([arm64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf [i386]=i686-linux-gnu
    [ppc64el]=powerpc64le-linux-gnu [s390x]=s390x-linux-gnu [riscv64]=riscv64-linux-gnu)
declare -A processor=([arm64]=aarch64 [armhf]=armv7l [i386]=i686 [ppc64el]=ppc64le [s390x]=s390x
    [riscv64]=riscv64)
declare -A qemuName=([arm64]=aarch64 [armhf]=arm [i386]=i386 [ppc64el]=ppc64le [s390x]=s390x
    [riscv64]=riscv64)

packages=(googletest locales)
for cpu in "${cpus[@]}"; do
    [ -n "${triplet[$cpu]:-}" ] || { echo "unknown CPU '$cpu'" >&2; exit 2; }
    packages+=("g++-${triplet[$cpu]}")
done
. "$here/scripts/lib/apt.sh"
mapfile -t missing < <(zel_missing_packages "${packages[@]}")
# qemu's static user emulators: qemu-user-static on Debian 12, qemu-user on later releases.
command -v "qemu-${qemuName[${cpus[0]}]}-static" >/dev/null ||
    command -v "qemu-${qemuName[${cpus[0]}]}" >/dev/null || missing+=(qemu-user-static)
if [ ${#missing[@]} -gt 0 ]; then
    zel_can_install "${missing[@]}" || exit 1
    echo "Installing Debian packages: ${missing[*]}"
    zel_apt update -q
    if [[ " ${missing[*]} " == *" qemu-user-static "* ]] &&
        ! apt-cache show qemu-user-static 2>/dev/null | grep -q '^Version'; then
        missing=("${missing[@]/qemu-user-static/qemu-user}")
    fi
    zel_apt install -y -q --no-install-recommends "${missing[@]}"
fi

mkdir -p "$out"
# The rows: the results table's entries, then generated ones; the native build's answers.
g++ -std=c++20 -O2 -I "$here/tests" -o "$out/make_rows" "$here/bench/make_rows.cpp"
rows=$out/rows.tsv
grep -v '^#' "$here/tests/data/results.tsv" | cut -f1-8 >"$rows"
"$out/make_rows" everyday "$everyday" 11 >>"$rows"
"$out/make_rows" random "$random" 12 >>"$rows"
"$out/make_rows" exponents "$exponents" 13 >>"$rows"
"$out/make_rows" ties "$ties" 14 >>"$rows"
batch() { # [EMULATOR] ZELCALC_CLI: the rows' answers and status
    local s=0
    "$@" --batch <"$rows" || s=$?
    echo "status $s"
}
batch "$native/cli/zelcalc-cli" >"$out/native.out"
echo "== $(wc -l <"$rows") rows; the native build's answers in $out/native.out"
# The resistor tools over lists: the tables' values (refused ones among them) in two series,
# and the markings.
values=$out/values.txt markings=$out/markings.txt
grep -v '^#' "$here/tests/data/nearest.tsv" | cut -f2 >"$values"
grep -v '^#' "$here/tests/data/notations.tsv" | cut -f1 >>"$values"
grep -v '^#' "$here/tests/data/markings.tsv" | cut -f1 >"$markings"
lists() { # [EMULATOR] ZELCALC_CLI: every list's answers and status
    local s
    for series in E24 E192; do
        s=0
        "$@" --nearest - --series "$series" <"$values" || s=$?
        echo "status $s"
    done
    s=0
    "$@" --decode - <"$markings" || s=$?
    echo "status $s"
}
lists "$native/cli/zelcalc-cli" >"$out/native-lists.out"
# Whether this CPU's answers are the native build's, byte for byte; the difference when not.
same_as_native() { # what, the native build's answers, this CPU's
    if cmp -s "$2" "$3"; then
        echo "   $1 the same bytes as the native build"
    else
        echo "   $1 different from the native build's:" >&2
        diff "$2" "$3" | head -n 20 >&2 || true
        return 1
    fi
}
# The networks' and dividers' table, and the tools of real parts: each command line's output,
# messages and status.
tools() { # ZELCALC_CLI [EMULATOR]
    local line s
    local -a args
    while IFS= read -r line; do
        line=${line#\$$'\t'}
        args=()
        IFS=$'\t' read -r -a args <<<"$line"
        for i in "${!args[@]}"; do
            [ "$i" -gt 0 ] && [ "${args[i - 1]}" = --stock ] && args[i]=$here/tests/data/${args[i]}
        done
        s=0
        "$@" "${args[@]}" 2>&1 || s=$?
        echo "status $s"
    done < <(grep -h $'^\$\t' "$here/tests/data/networks.txt"; grep -hv '^#' "$here/tests/cross/tools.tsv")
}
tools "$native/cli/zelcalc-cli" >"$out/native-tools.out"

failed=()
for cpu in "${cpus[@]}"; do
    t=${triplet[$cpu]}
    dir=$out/$cpu
    qemu=$(command -v "qemu-${qemuName[$cpu]}-static" || command -v "qemu-${qemuName[$cpu]}")
    start=$SECONDS
    mkdir -p "$dir/locale"
    : >"$dir.log"
    echo "== $cpu: building with $t-g++"
    # GoogleTest for the target, from the sources Debian ships.
    if [ ! -f "$dir/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
        cmake -S /usr/src/googletest -B "$dir/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="${processor[$cpu]}" \
            -DCMAKE_C_COMPILER="$t-gcc" -DCMAKE_CXX_COMPILER="$t-g++" -DBUILD_GMOCK=OFF \
            -DCMAKE_CXX_FLAGS=-DGTEST_CAN_STREAM_RESULTS_=0 \
            -DCMAKE_INSTALL_PREFIX="$dir/gtest" >>"$dir.log" 2>&1
        cmake --build "$dir/gtest-build" -j "$jobs" >>"$dir.log" 2>&1
        cmake --install "$dir/gtest-build" >>"$dir.log" 2>&1
    fi
    cmake -S "$here" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="${processor[$cpu]}" \
        -DCMAKE_CXX_COMPILER="$t-g++" -DCMAKE_EXE_LINKER_FLAGS=-static \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$qemu" -DGTest_DIR="$dir/gtest/lib/cmake/GTest" \
        -DZEL_BUILD_GUI=OFF -DZEL_BUILD_BENCH=OFF -DBUILD_TESTING=ON >>"$dir.log" 2>&1
    if ! cmake --build "$dir/build" -j "$jobs" \
        --target engine_tests extended_tests cli_core_tests resistors_tests zelcalc-cli >>"$dir.log" 2>&1; then
        tail -n 40 "$dir.log" >&2
        failed+=("$cpu (build)")
        continue
    fi
    # The locale tests need a locale with a decimal comma, in this CPU's byte order.
    endian=--little-endian
    [ "$cpu" = s390x ] && endian=--big-endian
    localedef "$endian" -i de_DE -f UTF-8 "$dir/locale/de_DE.UTF-8" >/dev/null 2>&1 || true

    echo "== $cpu: tests under $(basename "$qemu")"
    ok=1
    for test in engine_tests extended_tests cli_core_tests resistors_tests; do
        if ! LOCPATH=$dir/locale "$qemu" "$dir/build/tests/$test" --gtest_brief=1 \
            >"$dir/$test.log" 2>&1; then
            cat "$dir/$test.log" >&2
            ok=0
        fi
        grep -E '^\[  (PASSED|FAILED|SKIPPED) ' "$dir/$test.log" | sed "s/^/   $test /"
    done
    batch "$qemu" "$dir/build/cli/zelcalc-cli" >"$dir/batch.out"
    same_as_native "zelcalc-cli --batch: $(wc -l <"$rows") rows," "$out/native.out" \
        "$dir/batch.out" || ok=0
    lists "$qemu" "$dir/build/cli/zelcalc-cli" >"$dir/lists.out"
    same_as_native "zelcalc-cli --nearest - and --decode -:" "$out/native-lists.out" \
        "$dir/lists.out" || ok=0
    tools "$qemu" "$dir/build/cli/zelcalc-cli" >"$dir/tools.out"
    same_as_native "zelcalc-cli networks, dividers, LEDs:" "$out/native-tools.out" \
        "$dir/tools.out" || ok=0
    [ "$ok" = 1 ] || failed+=("$cpu")
    echo "== $cpu: $((SECONDS - start)) s"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "== Other CPUs: failed on ${failed[*]}" >&2
    exit 1
fi
echo "== Other CPUs: ${cpus[*]} give what the native build gives"
