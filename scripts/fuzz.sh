#!/usr/bin/env bash
# Builds the logic's libFuzzer target with clang and runs it for a while.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
# The committed seeds in fuzz/corpus are copied to a scratch corpus, so a run
# never adds to them. A crashing input is kept in build-fuzz/crashes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}

scripts/deps.sh fuzz

echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${JOBS:-$(nproc)}"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp -R fuzz/corpus/. "$corpus"
crashes=build-fuzz/crashes
mkdir -p "$crashes"

echo "== fuzzing the logic for ${seconds} s (progress in build-fuzz/fuzz.log)"
if ! build-fuzz/fuzz/logic_fuzzer -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" >build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log >&2
    echo "fuzz.sh: the fuzzer found a failing input, kept in $crashes" >&2
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' build-fuzz/fuzz.log || true
