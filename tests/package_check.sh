#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package and `cmake --install` as a distribution sees them, both made under
# umask 077: lintian reports no error and no warning, every folder is 0755, the launcher and
# the AppStream metadata validate, the three programs are in /usr/bin and bash-completion is
# recommended.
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
# The project has no homepage, and the metadata names none rather than one that does not
# exist. AppStream 1.0 reports that as url-homepage-missing, a warning that it lets a component
# without a homepage demote; lintian's validation (appstream-metadata-validation-failed) cannot
# be told so. There, that one tag is left to the validation below, which demotes only
# url-homepage-missing, so every other problem of the metadata still fails. AppStream 0.16
# (Debian 12) has no such warning and knows no such tag.
appstream=(--no-net)
lintian_options=()
if dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" ge 1.0
then
    appstream+=(--override=url-homepage-missing=info)
    lintian_options+=(--suppress-tags appstream-metadata-validation-failed)
fi
echo "== lintian ${lintian_options[*]} $(basename "$deb")"
lintian -I "${lintian_options[@]}" "$deb" 2>&1 | grep -v '^running with root privileges' |
    tee "$work/lintian.log" || true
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

# The metadata as lintian validates it: the package's tree.
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
appstreamcli validate-tree "${appstream[@]}" "$work/unpacked" ||
    fail "the AppStream metadata does not validate"
share=$work/root/usr/share
for launcher in org.zelcalc.ZelCalculator org.zelcalc.ResistorTools; do
    desktop-file-validate "$share/applications/$launcher.desktop"
    grep -q " ./usr/share/icons/hicolor/256x256/apps/$launcher.png\$" "$work/contents" ||
        fail "the package has no icon for $launcher"
done
for program in zelcalc zelcalc-tools zelcalc-cli; do
    grep -q " ./usr/bin/$program\$" "$work/contents" || fail "the package has no $program on PATH"
done
# The completion it installs works only with bash-completion, which a minimal Debian lacks.
[[ ", $(dpkg-deb -f "$deb" Recommends), " == *", bash-completion, "* ]] ||
    fail "the package does not recommend bash-completion: $(dpkg-deb -f "$deb" Recommends)"
echo "lintian clean, folders 0755 under umask 077, launcher and metadata valid"
