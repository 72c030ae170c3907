#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release's version is written once, in project(VERSION). Everything that shows it says
# the same: zelcalc-cli -V, the manual pages, the AppStream metadata, the package, the Debian
# changelog, CHANGELOG.md's newest release and the examples of the README and docs/.
#   version_check.sh VERSION ZELCALC_CLI BUILD_DIR SOURCE_DIR
set -euo pipefail
version=$1
cli=$2
build=$3
source=$4
failures=0

agrees() { # what, what it says
    if [ "$2" = "$version" ]; then
        echo "ok   $1: $2"
    else
        echo "FAIL $1 says \"$2\"; project(VERSION) is $version" >&2
        failures=$((failures + 1))
    fi
}

line=$("$cli" -V)
[ "$line" = "zelcalc-cli (Zel Calculator) $version" ] ||
    { echo "FAIL zelcalc-cli -V prints \"$line\"" >&2; failures=$((failures + 1)); }
agrees "zelcalc-cli -V" "${line##* }"

for page in zelcalc-cli.1 zelcalc.1 zelcalc-tools.1; do
    [ -f "$build/dist/$page" ] || continue
    agrees "$page" "$(sed -n 's/^\.TH [^ ]* 1 "[^"]*" "Zel Calculator \([^"]*\)".*/\1/p' \
        "$build/dist/$page")"
done
agrees "zelcalc-cli.1's example of -V" \
    "$(sed -n 's/^zelcalc\\-cli (Zel Calculator) //p' "$build/dist/zelcalc-cli.1")"

for metainfo in "$build"/dist/org.zelcalc.ZelCalculator.metainfo.xml \
    "$build"/dist/org.zelcalc.ResistorTools.metainfo.xml; do
    [ -f "$metainfo" ] || continue
    agrees "$(basename "$metainfo")'s newest release" \
        "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)"
done
agrees "the package" "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
    "$build/CPackConfig.cmake")"
if [ -f "$build/dist/changelog.gz" ]; then
    agrees "the Debian changelog" \
        "$(gzip -dc "$build/dist/changelog.gz" | sed -n '1s/^zelcalc (\([^)]*\)).*/\1/p')"
fi
agrees "CHANGELOG.md's newest release" \
    "$(sed -n 's/^## \[\([0-9][^]]*\)\] - [0-9-]*$/\1/p' "$source/CHANGELOG.md" | head -n 1)"

# The README and docs/ name the version where a reader copies it: the package's file and -V.
mentions=$(grep -o -h -e 'zelcalc_[0-9][^_]*_' -e 'zelcalc-cli (Zel Calculator) [0-9][0-9.]*[0-9]' \
    "$source/README.md" "$source"/docs/*.md || true)
[ -n "$mentions" ] ||
    { echo "FAIL the README and docs/ name no version" >&2; failures=$((failures + 1)); }
while read -r mention; do
    [ -z "$mention" ] && continue
    found=${mention#zelcalc_}
    found=${found%_}
    found=${found##* }
    agrees "the documents' \"$mention\"" "$found"
done <<<"$mentions"

[ "$failures" -eq 0 ] || { echo "$failures places disagree with project(VERSION)" >&2; exit 1; }
