#!/usr/bin/env bash
# Builds the Debian package, installs it with apt, starts the installed
# program on a private desktop, checks that its main window appears with the
# title "Morvisk", and removes the package again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh build test package

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
desktop-file-validate packaging/morvisk.desktop
(cd build-release && rm -f morvisk_*.deb && cpack >/dev/null)
deb=$(ls "$root"/build-release/morvisk_*.deb)

if dpkg-query -W -f='${Status}' morvisk 2>/dev/null | grep -q 'install ok installed'; then
    echo "package-test: morvisk is already installed here; not touching it" >&2
    exit 1
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null 2>&1
trap 'DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq morvisk >/dev/null' EXIT

installed=$(command -v Morvisk)
[ "$installed" = /usr/bin/Morvisk ] || { echo "package-test: Morvisk not in /usr/bin" >&2; exit 1; }

tests/desktop/with-desktop.sh bash -c '
    /usr/bin/Morvisk & program=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --name "^Morvisk\$" >/dev/null; then
        echo "package-test: no main window titled Morvisk appeared" >&2
        kill $program; exit 1
    fi
    kill $program; wait $program 2>/dev/null || true'
echo "package-test: installed, started and removed $(basename "$deb")"
