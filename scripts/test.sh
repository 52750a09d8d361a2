#!/usr/bin/env bash
# Builds Morvisk and runs every test, in named steps:
#   format    the formatting check
#   build     the everyday build and its whole suite
#   sanitize  the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   package   the Debian package built, installed, started and removed
#   fuzz      a bounded fuzzing run of the logic (its own clang build)
# Usage: scripts/test.sh [step ...]   (no step: all of them, in this order)
# Each step installs the Debian packages it needs, so each runs alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
all_steps=(format build sanitize package fuzz)

step_format() {
    scripts/deps.sh format
    # A release tarball has no .git: there, every source outside the builds.
    if git rev-parse --git-dir >/dev/null 2>&1; then
        git ls-files '*.cpp' '*.h'
    else
        find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print
    fi | xargs clang-format --dry-run --Werror
}

step_build() {
    scripts/deps.sh build test wayland desktops
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$jobs"
    ctest --preset default -j"$jobs"
}

step_sanitize() {
    scripts/deps.sh build test wayland desktops
    cmake --preset sanitize >/dev/null
    cmake --build --preset sanitize -j"$jobs"
    ctest --preset sanitize -j"$jobs"
}

# Needs root (debootstrap, chroot, mount); the script asks sudo for it.
step_package() {
    scripts/package-test.sh
}

step_fuzz() {
    scripts/fuzz.sh 45
}

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=("${all_steps[@]}")
for step in "${steps[@]}"; do
    if ! declare -F "step_$step" >/dev/null; then
        echo "test.sh: unknown step '$step' (steps: ${all_steps[*]})" >&2
        exit 2
    fi
done

current=
trap '[ -z "$current" ] || echo "== FAILED: step $current" >&2' EXIT
started_all=$SECONDS
for i in "${!steps[@]}"; do
    current=${steps[$i]}
    echo "== step $((i + 1))/${#steps[@]}: $current"
    started=$SECONDS
    "step_$current"
    echo "== step $current passed ($((SECONDS - started)) s)"
done
current=
echo "== all passed: ${steps[*]} ($((SECONDS - started_all)) s)"
