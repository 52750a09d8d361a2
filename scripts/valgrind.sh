#!/usr/bin/env bash
# One scripted run of the whole program under valgrind's memcheck: a seeded
# monkey run that goes from start-up through the offer, the options, the
# unpacking and the diagnosis to "Выход". Fails on any memory error and on any
# definite or indirect leak.
# Usage: scripts/valgrind.sh [seed] [actions]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seed=${1:-6}
actions=${2:-110}
scripts/deps.sh build test valgrind
cmake --preset default >/dev/null
cmake --build --preset default --target monkey -j"$(nproc)"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime \
    valgrind --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=3 --num-callers=30 \
    build/tests/monkey/monkey --first-seed "$seed" --seeds 1 --actions "$actions"
