# SPDX-License-Identifier: MIT
# Installing what a script needs from Debian's archives: only what is missing, as root or
# through sudo, waiting for another apt (a desktop's updater) to let go of its lock rather than
# failing at once. Sourced by build.sh, scripts/valgrind.sh and tests/cross/run.sh.

# The named packages that are not installed, one a line.
zel_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || echo "$p"
    done
}

# apt-get with ARGS, non-interactive, with no standard input.
zel_apt() {
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@" \
        </dev/null
}

# Installs those of the named packages that are missing.
zel_install_missing() {
    local missing=()
    mapfile -t missing < <(zel_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    zel_apt update -q
    zel_apt install -y -q --no-install-recommends "${missing[@]}"
}
