#!/usr/bin/env bash
# Builds Morvisk and runs every test: the formatting check, the everyday build
# and its suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Debian package installed and started, and a
# bounded fuzzing run of the logic.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}

scripts/deps.sh build test wayland desktops format

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== everyday build"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

echo "== sanitizer build"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

echo "== Debian package: build, install, start, remove"
scripts/package-test.sh

# Last: a short fuzzing run over the logic (its own clang build).
scripts/fuzz.sh 45
