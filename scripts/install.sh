#!/usr/bin/env bash
# Installs Morvisk without a package, into /usr/local, and removes it again.
#   scripts/install.sh             builds build-release/ and installs it
#   scripts/install.sh --remove    removes what the install put there
# Options: --prefix DIR (default /usr/local); --root DIR installs into the
# system under DIR instead of this one (the package test's Debian root).
#
# What an install puts down, files and the folders it had to make, is
# written to PREFIX/share/morvisk/installed-files, a list nothing else
# writes: cmake's own build-release/install_manifest.txt is rewritten by
# every cpack run with the package's paths. The removal deletes only what
# that list names, never a file a Debian package owns, and then the folders
# the install made, where they are empty.
# Uses sudo for the part that writes outside the build tree, unless root.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)

prefix=/usr/local
root=
remove=
as_root=
while [ $# -gt 0 ]; do
    case "$1" in
    --prefix) prefix=$2; shift 2 ;;
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --remove) remove=1; shift ;;
    --as-root) as_root=1; shift ;;
    *) echo "install.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
case "$prefix" in
/*) prefix=${prefix%/} ;;
*) echo "install.sh: the prefix must be an absolute path" >&2; exit 2 ;;
esac
list=$prefix/share/morvisk/installed-files

die() {
    echo "install.sh: $*" >&2
    exit 1
}

# The Debian package owning a path in the target system, if any.
package_of() {
    dpkg-query --admindir="$root/var/lib/dpkg" -S "$1" 2>/dev/null |
        awk -v path="$1" -F': ' '$2 == path { print $1; exit }' || true
}

remove_installed() {
    [ -f "$root$list" ] || die "nothing to remove: no $list"
    local kind path owner
    local folders=()
    while read -r kind path; do
        case "$path" in
        "$prefix"/*) ;;
        *) die "$list names $path, outside $prefix: not removing anything" ;;
        esac
    done <"$root$list"
    while read -r kind path; do
        case "$kind" in
        f)
            owner=$(package_of "$path")
            if [ -n "$owner" ]; then
                echo "install.sh: keeping $path, it belongs to the package $owner" >&2
            else
                rm -f "$root$path"
            fi
            ;;
        d) folders+=("$path") ;;
        esac
    done <"$root$list"
    rm -f "$root$list"
    # Deepest first; a folder something else has put files in stays.
    local i
    for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
        rmdir "$root${folders[i]}" 2>/dev/null || true
    done
    echo "Removed Morvisk from $root$prefix"
}

install_staged() {
    local stage=$1 file path folder owner
    [ ! -f "$root$list" ] || remove_installed >/dev/null
    mapfile -t files < <(cd "$stage$prefix" && find . ! -type d | sed 's|^\./||' | sort)
    files+=(share/morvisk/installed-files)
    for file in "${files[@]}"; do
        owner=$(package_of "$prefix/$file")
        [ -z "$owner" ] || die "$prefix/$file belongs to the package $owner: not installing over it"
    done
    # The folders the install has to make, outermost first.
    local made=()
    for file in "${files[@]}"; do
        folder=$prefix
        local parts=()
        IFS=/ read -r -a parts <<<"$(dirname "$file")"
        for part in "${parts[@]}"; do
            [ "$part" != . ] || continue
            folder=$folder/$part
            if [ ! -d "$root$folder" ] && [[ " ${made[*]} " != *" $folder "* ]]; then
                made+=("$folder")
            fi
        done
    done
    [ -d "$root$prefix" ] || die "$root$prefix does not exist"
    DESTDIR=$root cmake --install "$source_dir/build-release" --prefix "$prefix" >/dev/null
    mkdir -p "$root$prefix/share/morvisk"
    {
        for folder in "${made[@]}"; do echo "d $folder"; done
        for file in "${files[@]}"; do echo "f $prefix/$file"; done
    } >"$root$list"
    echo "Installed Morvisk into $root$prefix (remove it with scripts/install.sh --remove)"
}

if [ -z "$remove" ] && [ -z "${as_root:-}" ]; then
    cd "$source_dir"
    cmake --preset release >/dev/null
    cmake --build --preset release -j"${JOBS:-$(nproc)}"
fi
if [ "$(id -u)" -ne 0 ] && [ ! -w "$root$prefix" ]; then
    exec sudo "$0" --as-root ${remove:+--remove} --prefix "$prefix" ${root:+--root "$root"}
fi
if [ -n "$remove" ]; then
    remove_installed
    exit 0
fi
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Installed first into a folder of its own, to know what goes where.
DESTDIR=$stage cmake --install "$source_dir/build-release" --prefix "$prefix" >/dev/null
install_staged "$stage"
