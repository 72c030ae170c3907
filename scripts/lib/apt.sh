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

# True where the named packages can be installed: as root, or through a sudo that lets us
# (asked once here, so that a refusal comes before anything else). Elsewhere one line says
# what is missing and what to ask root for, after sudo's own refusal, and the status is false.
zel_can_install() {
    [ "$(id -u)" -eq 0 ] && return 0
    if command -v sudo >/dev/null; then
        sudo true && return 0
        echo "Missing Debian packages: $*; sudo does not let $(id -un) install them: ask root" \
            "to run 'apt-get install $*' (or to add $(id -un) to the sudo group), then run this" \
            "again." >&2
        return 1
    fi
    echo "Missing Debian packages: $*; installing them needs root, and there is no sudo" \
        "here: run 'apt-get install $*' as root (or install sudo), then this again." >&2
    return 1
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
    zel_can_install "${missing[@]}" || return 1
    echo "Installing Debian packages: ${missing[*]}"
    zel_apt update -q
    zel_apt install -y -q --no-install-recommends "${missing[@]}"
}
