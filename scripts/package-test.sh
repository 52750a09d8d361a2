#!/usr/bin/env bash
# Checks the Debian package as a distribution's review and a new user would:
#   - builds it and runs lintian, which must find no error, no warning and
#     no info tag;
#   - validates the desktop entry, the AppStream metadata and the manual
#     page, and finds no placeholder address in what the package ships;
#   - builds the package again from a fresh clone of the last commit and from
#     its git archive tarball, one after the other at other paths, and
#     compares them byte for byte;
#   - checks with readelf that no binary we build, in build/, build-sanitize/,
#     build-release/ or the package, has a library search path with an empty
#     or relative entry (the package's binaries have none at all);
#   - installs it with apt into a minimal Debian 12 root that has no Qt and no
#     build tools, starts the installed program there on a private desktop,
#     removes it again and checks that none of its files are left;
#   - there, beside the package, installs the build into /usr/local with
#     scripts/install.sh and removes it again: nothing may be left, and no
#     file of an installed package touched.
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

echo "== package: lintian, desktop entry, AppStream metadata, manual page"
# Info tags too: lintian fails on them only where it is asked to show them.
lintian --display-info --fail-on error,warning,info --tag-display-limit 0 "$deb" 2>/dev/null ||
    die "lintian finds errors, warnings or info tags in $(basename "$deb")"
desktop-file-validate packaging/morvisk.desktop
appstreamcli validate --pedantic packaging/org.example.morvisk.metainfo.xml
# The manual page in a UTF-8 terminal and in the C locale's ASCII one.
man_warnings=$(for device in utf8 ascii; do groff -ww -mandoc -T$device -z packaging/Morvisk.6; done 2>&1)
[ -z "$man_warnings" ] || die "groff warns about the manual page:
$man_warnings"
# In the C locale the Russian button names are still read, transliterated,
# each beside its meaning.
c_locale_page=$(LC_ALL=C MANWIDTH=200 man -P cat -l packaging/Morvisk.6 2>&1 | tr -s ' ')
for words in '"Vykhod" ("Exit")' '"O programme" ("About the program")'; do
    grep -qF "$words" <<<"$c_locale_page" ||
        die "the manual page in the C locale lacks $words:
$c_locale_page"
done
unpacked=$(mktemp -d)
twice=
trap 'rm -rf "$unpacked" "$twice"' EXIT
dpkg-deb -x "$deb" "$unpacked"
dpkg-deb -e "$deb" "$unpacked/DEBIAN"
# Web and mail addresses kept for examples: no one answers there.
placeholder='(//|@)([a-z0-9-]+\.)*example\.(org|com|net)\b'
placeholders=$({ grep -rIlE "$placeholder" "$unpacked" || true
    find "$unpacked" -name '*.gz' -exec zgrep -lE "$placeholder" {} + || true; })
[ -z "$placeholders" ] || die "placeholder addresses in the package: $placeholders"

echo "== package: rebuilds bit for bit"
# Two builds of the last commit, one after the other, at two other paths: a
# fresh clone, and the tarball git archive makes of it unpacked where there is
# no .git, as a distribution builds a release (dated by the commit time git
# archive stamps into it). Every file gets other times and the build other
# folders: the package must not change. Dated by the commit, it is the same
# package as the one above when nothing is left uncommitted. Where this tree
# is no clone (it is such a tarball), two copies of it are built instead.
twice=$(mktemp -d)
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    commit=$(git -C "$root" rev-parse HEAD)
    git clone --quiet --no-hardlinks --no-checkout "$root" "$twice/first"
    git -C "$twice/first" checkout --quiet "$commit"
    mkdir "$twice/second"
    git -C "$root" archive --format=tar "$commit" | tar -x -C "$twice/second"
    builds="a clone and a git archive tarball of $(git -C "$root" log -1 --format=%h)"
else
    for tree in first second; do
        mkdir "$twice/$tree"
        tar -c --exclude='./build*' . | tar -x -C "$twice/$tree"
    done
    builds="two copies of this tree"
fi
for tree in first second; do
    (cd "$twice/$tree" && cmake --preset release >/dev/null &&
        cmake --build --preset release -j"${JOBS:-$(nproc)}" >/dev/null &&
        cd build-release && cpack >/dev/null) || die "the build in $twice/$tree failed"
    sleep 1
done
first=$(ls "$twice"/first/build-release/morvisk_*.deb)
second=$(ls "$twice"/second/build-release/morvisk_*.deb)
cmp -s "$first" "$second" ||
    die "$builds give different packages:
$(cd "$twice" && for f in first second; do mkdir "$f.x"; dpkg-deb -R "$f/build-release/"morvisk_*.deb "$f.x"; done
  diff -r first.x second.x | head -n 20)"
echo "$builds give the same $(basename "$first"), $(sha256sum <"$first" | cut -c1-16)"
rm -rf "$twice"

echo "== package: library search paths"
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
    # The first mirror, the others read to the end: head would stop reading,
    # and a list cut off (SIGPIPE) fails the script under pipefail where a
    # machine names its mirror in both kinds of source file.
    url=$(mirror | sed -n 1p)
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
    rm -rf "$unpacked" "$twice" "$debian/tmp/morvisk.deb"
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
lists=$(find "$debian/var/lib/apt/lists" -maxdepth 1 -name '*_Packages' -mmin -1440 | sed -n 1p)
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

echo "== package: /usr/local install and removal beside the package"
# What a removal could harm: anything under /usr/local, and the files of the
# installed packages, ours included (dpkg --verify compares their checksums).
usr_local() { (cd "$debian/usr/local" && find . -printf '%p %y %m %u:%g\n' | sort); }
local_before=$(usr_local)
packages_before=$(inroot dpkg --verify 2>&1 || true)
scripts/install.sh --root "$debian" >/dev/null
[ -x "$debian/usr/local/games/Morvisk" ] || die "scripts/install.sh did not install /usr/local/games/Morvisk"
scripts/install.sh --root "$debian" --remove >/dev/null
[ "$(usr_local)" = "$local_before" ] || die "the removal left /usr/local changed:
$(diff <(echo "$local_before") <(usr_local))"
packages_after=$(inroot dpkg --verify 2>&1 || true)
[ "$packages_after" = "$packages_before" ] || die "the /usr/local install or removal touched packaged files:
$(diff <(echo "$packages_before") <(echo "$packages_after"))"
echo "/usr/local install and removal left nothing behind and no packaged file changed"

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
