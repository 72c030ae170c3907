#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package and `cmake --install` as a distribution sees them, both made under
# umask 077: lintian reports no error and no warning, every folder is 0755, the launcher and
# the AppStream metadata validate.
#   package_check.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

umask 077
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
cmake --install "$build" --prefix "$work/root/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
umask 022

deb=$(ls "$work"/package/*.deb)
echo "== lintian $(basename "$deb")"
lintian -I "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$work/lintian.log" || true
if grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings"
fi

dpkg-deb --contents "$deb" >"$work/contents"
bad=$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }' "$work/contents")
[ -z "$bad" ] || fail "folders in the package that are not 0755:"$'\n'"$bad"
bad=$(find "$work/root/usr" -type d ! -perm 0755 -printf '%m %p\n')
[ -z "$bad" ] || fail "folders from cmake --install that are not 0755:"$'\n'"$bad"
for doc in copyright changelog.gz; do
    grep -q " ./usr/share/doc/zelcalc/$doc\$" "$work/contents" || fail "the package has no $doc"
done

share=$work/root/usr/share
appstreamcli validate --no-net "$share/metainfo/org.zelcalc.ZelCalculator.metainfo.xml"
desktop-file-validate "$share/applications/org.zelcalc.ZelCalculator.desktop"
echo "lintian clean, folders 0755 under umask 077, launcher and metadata valid"
