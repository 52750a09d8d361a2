#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh build|test|wayland|desktops|fuzz|package|shots|valgrind|format|bench ...
set -euo pipefail

want=()
for set in "$@"; do
    case "$set" in
    build) want+=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libxcb1-dev
        qt6-translations-l10n fonts-liberation fonts-dejavu-core) ;;
    test) want+=(googletest libgtest-dev xvfb xauth openbox xdotool x11-utils x11-xserver-utils dbus-x11 strace
        at-spi2-core python3-pyatspi gir1.2-atspi-2.0
        orca speech-dispatcher speech-dispatcher-espeak-ng imagemagick
        kwin-x11 kwin-style-breeze metacity xfwm4 icewm fluxbox wmctrl qt6ct) ;;
    fuzz) want+=(cmake make clang libclang-rt-14-dev) ;;
    wayland) want+=(weston xwayland qt6-wayland) ;;
    # GNOME's and KDE Plasma's compositors, Plasma's own window decoration
    # (title bars with the program's icon), the icon theme's index that
    # icons are looked up through, and what the tests' pointer for KWin is
    # built from.
    desktops) want+=(mutter kwin-wayland kwin-style-breeze xwayland qt6-wayland hicolor-icon-theme
        util-linux libwayland-dev plasma-wayland-protocols pkg-config) ;;
    package) want+=(dpkg-dev binutils gzip desktop-file-utils appstream lintian debootstrap
        debian-archive-keyring man-db groff-base) ;;
    shots) want+=(xvfb xauth openbox x11-utils dbus-x11 imagemagick) ;;
    valgrind) want+=(valgrind) ;;
    format) want+=(clang-format git) ;;
    bench) want+=(libbenchmark-dev libxtst-dev xvfb xauth openbox x11-utils dbus-x11 time fontconfig) ;;
    *) echo "deps.sh: unknown set '$set'" >&2; exit 2 ;;
    esac
done

missing=()
for pkg in "${want[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# apt's own lines go to the terminal, so that a long install shows that it
# is getting on (-q keeps them to one line each, without progress bars).
echo "deps.sh: installing ${#missing[@]} Debian packages with apt: ${missing[*]}"
"${sudo[@]}" apt-get -q update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
