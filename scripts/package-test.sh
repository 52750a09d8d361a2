#!/usr/bin/env bash
# Checks the Debian package as a distribution's review and a new user would:
#   - builds it and runs lintian, which must find no error and no warning;
#   - validates the desktop entry and the AppStream metadata;
#   - checks with readelf that no binary we build, in build/, build-sanitize/,
#     build-release/ or the package, has a library search path with an empty
#     or relative entry (the package's binaries have none at all);
#   - installs it with apt into a minimal Debian 12 root that has no Qt and no
#     build tools, starts the installed program there on a private desktop,
#     removes it again and checks that none of its files are left.
# The Debian root is made once with debootstrap, from the mirror this
# machine's apt uses, and kept in build-release/debian12-root.
# Needs root (debootstrap, chroot, mount); uses sudo otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "$(id -u)" -ne 0 ]; then
    scripts/deps.sh build test package
    exec sudo --preserve-env=PATH "$0" "$@"
fi
scripts/deps.sh build test package

die() {
    echo "package-test: $*" >&2
    exit 1
}
# A command that fails without a word from die still names its line.
trap 'echo "package-test: line $LINENO failed" >&2' ERR

echo "== package: build"
cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-$(nproc)}"
(cd build-release && rm -f morvisk_*.deb && cpack >/dev/null)
deb=$(ls "$root"/build-release/morvisk_*.deb)

echo "== package: lintian, desktop entry, AppStream metadata"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>/dev/null ||
    die "lintian finds errors or warnings in $(basename "$deb")"
desktop-file-validate packaging/morvisk.desktop
appstreamcli validate --no-net packaging/org.example.morvisk.metainfo.xml

echo "== package: library search paths"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# Prints "FILE: ENTRY" for each RPATH or RUNPATH entry of an ELF file that is
# empty or relative; with "none", for every entry.
search_path_faults() {
    local rule=$1 file paths entry
    shift
    for file in "$@"; do
        [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
        paths=$(readelf -d "$file" 2>/dev/null |
            sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p') || true
        [ -n "$paths" ] || continue
        if [ "$rule" = none ]; then
            echo "$file: $paths"
            continue
        fi
        while IFS= read -r -d : entry; do
            case "$entry" in
            /*) ;;
            *) echo "$file: '${entry}' in '$paths'" ;;
            esac
        done <<<"$paths:"
    done
}
mapfile -d '' built < <(find build build-sanitize build-release -path 'build-release/debian12-root*' \
    -prune -o -type f -perm /111 -print0 2>/dev/null)
faults=$(search_path_faults absolute "${built[@]}"
    mapfile -d '' packaged < <(find "$unpacked" -type f -print0)
    search_path_faults none "${packaged[@]}")
[ -z "$faults" ] || die "library search paths that are empty, relative or not allowed:
$faults"
echo "${#built[@]} built executables and the package checked"

echo "== package: a minimal Debian 12 root"
debian=$root/build-release/debian12-root
# The Debian mirror of this machine's apt sources, one-line or deb822 style.
# A missing file is no fault: a machine has one style or the other.
mirror() {
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
        awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }'
    { cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
        awk 'BEGIN { RS = ""; FS = "\n" }
             /\nSuites:[^\n]*bookworm( |\n|$)/ && /Components:[^\n]*main/ {
                 for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, f, " "); print f[2]; exit } }'
}
if [ ! -e "$debian/.ready" ]; then
    url=$(mirror | head -n 1)
    [ -n "$url" ] || die "no Debian 12 (bookworm) mirror in /etc/apt/sources.list*"
    command -v debootstrap >/dev/null || die "debootstrap is not installed"
    rm -rf "$debian" "$debian.tmp"
    echo "debootstrap from $url"
    debootstrap --variant=minbase bookworm "$debian.tmp" "$url" >"$root/build-release/debootstrap.log" 2>&1 ||
        die "debootstrap failed: $(tail -n 5 "$root/build-release/debootstrap.log")"
    touch "$debian.tmp/.ready"
    mv "$debian.tmp" "$debian"
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
    rm -rf "$unpacked" "$debian/tmp/morvisk.deb"
}
trap cleanup EXIT
mount -t proc proc "$debian/proc" && mounted+=("$debian/proc")
cp /etc/resolv.conf "$debian/etc/resolv.conf" 2>/dev/null || true
inroot() { chroot "$debian" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
    DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
quiet_apt() {
    local log=$root/build-release/debian12-apt.log
    inroot apt-get -y -q "$@" >"$log" 2>&1 || die "apt-get $* in the Debian root failed: $(tail -n 10 "$log")"
}

# Installed packages matching a pattern.
installed() {
    inroot dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' "$1" 2>/dev/null |
        awk '$1 != "un" { print $2 }' || true
}
# A run that stopped half-way may have left the package or its libraries.
[ -z "$(installed morvisk)" ] || quiet_apt purge morvisk
quiet_apt autoremove --purge
qt=$(installed 'libqt6*')
[ -z "$qt" ] || die "the Debian root is not fresh, it holds Qt: $qt"
for tool in cc gcc g++ c++ cmake make; do
    ! inroot sh -c "command -v $tool" >/dev/null || die "the Debian root holds the build tool $tool"
done

# The package lists are refreshed once a day; downloaded packages are kept.
lists=$(find "$debian/var/lib/apt/lists" -maxdepth 1 -name '*_Packages' -mmin -1440 | head -n 1)
[ -n "$lists" ] || quiet_apt update

echo "== package: install, start, remove"
cp "$deb" "$debian/tmp/morvisk.deb"
quiet_apt install --no-install-recommends /tmp/morvisk.deb
[ -x "$debian/usr/games/Morvisk" ] || die "the package did not install /usr/games/Morvisk"
mapfile -t files < <(inroot dpkg-query -L morvisk)

DEBIAN_ROOT=$debian tests/desktop/with-desktop.sh bash -c '
    # The X server listens on an abstract socket too, which the root shares.
    runtime=$(mktemp -d "$DEBIAN_ROOT/tmp/runtime.XXXXXX")
    chroot "$DEBIAN_ROOT" /usr/bin/env -i DISPLAY="$DISPLAY" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="/tmp/${runtime##*/}" /usr/games/Morvisk 2>"$XDG_RUNTIME_DIR/morvisk.log" &
    program=$!
    if ! timeout 30 xdotool search --sync --onlyvisible --name "^Morvisk\$" >/dev/null; then
        echo "package-test: no main window titled Morvisk appeared:" >&2
        cat "$XDG_RUNTIME_DIR/morvisk.log" >&2
        kill $program 2>/dev/null; exit 1
    fi
    kill -0 $program || { echo "package-test: the program ended by itself" >&2; exit 1; }
    kill $program; wait $program 2>/dev/null || true
    rm -rf "$runtime"' || die "the installed program did not start"

quiet_apt purge morvisk
quiet_apt autoremove --purge
left=()
for file in "${files[@]}"; do
    if [ -e "$debian$file" ] && [ ! -d "$debian$file" ]; then left+=("$file"); fi
done
[ -d "$debian/usr/share/doc/morvisk" ] && left+=(/usr/share/doc/morvisk)
[ ${#left[@]} -eq 0 ] || die "files left after removing the package: ${left[*]}"
qt=$(installed 'libqt6*')
[ -z "$qt" ] || die "removing the package left Qt behind: $qt"
echo "package-test: $(basename "$deb") is lintian-clean, installed into a fresh Debian 12," \
    "started, and removed without a trace"
