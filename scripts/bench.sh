#!/usr/bin/env bash
# Measures Morvisk against the floor (bench/floor.cpp: a bare Qt window of the
# main window's size with one focused text field) and prints one table:
#   - start-up to the first painted frame, and peak memory at that moment,
#     both programs started alternately on a private desktop (Xvfb + openbox);
#   - CPU time used while sitting idle with the main window shown;
#   - one keystroke in a name field holding 32,766 characters (offscreen);
#   - the nickname lookup and the diagnosis, per call.
# Usage: scripts/bench.sh [--runs N] [--idle-seconds S]
#   --runs N          start-ups of each program (default 15)
#   --idle-seconds S  idle time measured per program (default 30)
# Raw results stay in build-bench/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

runs=15
idle=30
usage() { sed -n '2,12s/^# \{0,1\}//p' "$0"; }
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "bench.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    esac
done

scripts/deps.sh build bench

echo "== building the bench preset" >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" >/dev/null

bin=$root/build-bench
results=$bin/bench-results
rm -rf "$results"
mkdir -p "$results"
desktop=$root/tests/desktop/with-desktop.sh
runner=$bin/bench/bench_desktop_runner
log=$results/log.txt

echo "== start-up: $runs runs each, alternating" >&2
"$desktop" "$runner" startup --runs "$runs" "$bin/bench/Morvisk_bench" "$bin/bench/Floor_bench" \
    >"$results/startup.txt" 2>>"$log"

echo "== idle: $idle s each" >&2
"$desktop" "$runner" idle --seconds "$idle" "$bin/forms/Morvisk" "$bin/bench/Floor" \
    >"$results/idle.txt" 2>>"$log"

echo "== keystroke and logic" >&2
offscreen_runtime=$(mktemp -d)
trap 'rm -rf "$offscreen_runtime"' EXIT
chmod 700 "$offscreen_runtime"
gbench=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv)
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$offscreen_runtime \
    "$bin/bench/morvisk_keystroke_bench" "${gbench[@]}" >"$results/keystroke.csv" 2>>"$log"
"$bin/bench/morvisk_logic_bench" "${gbench[@]}" >"$results/logic.csv" 2>>"$log"

# "KEY MORVISK FLOOR" lines from the desktop runner.
pair() { awk -v key="$1" '$1 == key { print $2, $3 }' "$results/startup.txt" "$results/idle.txt"; }
# The median real time of a Google Benchmark case.
median() {
    awk -F, -v name="$2" '{ gsub(/"/, "", $1) } $1 == name "_median" { print $3 }' "$results/$1"
}

row() { printf '%-34s %9s %9s %6s %-10s %s\n' "$@"; }
# row for a measure with a floor: label, morvisk, floor, target ratio
ratio_row() {
    awk -v label="$1" -v m="$2" -v f="$3" -v target="$4" -v scale="${5:-1}" -v digits="${6:-1}" '
        BEGIN {
            m /= scale; f /= scale
            ratio = f > 0 ? m / f : 0
            printf "%-34s %9.*f %9.*f %6.2f %-10s %s\n", label, digits, m, digits, f, ratio,
                   "<= " target "x", (f > 0 && ratio <= target) ? "yes" : "no"
        }'
}

read -r start_m start_f <<<"$(pair startup_ms)"
read -r rss_m rss_f <<<"$(pair peak_rss_kb)"
read -r cpu_m cpu_f <<<"$(pair idle_cpu_ms)"
read -r oncpu_m oncpu_f <<<"$(pair idle_oncpu_ms)"
key_m=$(median keystroke.csv MorviskKeystroke/real_time)
key_f=$(median keystroke.csv FloorKeystroke/real_time)

echo
echo "Morvisk benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
row measure Morvisk floor ratio target met?
ratio_row "start-up to first paint, ms" "$start_m" "$start_f" 1.15
ratio_row "peak RSS at first paint, MB" "$rss_m" "$rss_f" 1.2 1024
ratio_row "idle CPU in ${idle} s, user+sys, ms" "$cpu_m" "$cpu_f" 1.1 1 0
ratio_row "idle CPU in ${idle} s, on-CPU, ms" "$oncpu_m" "$oncpu_f" 1.1
awk -v m="$key_m" -v f="$key_f" 'BEGIN {
    printf "%-34s %9.0f %9.0f %6.2f %-10s %s\n", "keystroke at 32,767 chars, us", m, f, m / f,
           "< 1000 us", m < 1000 ? "yes" : "no" }'
for case in NickName/first_row NickName/last_row NickName/unlisted NickName/full_field \
    Diagnosis/straight Diagnosis/everything Diagnosis/elder; do
    label="${case/NickName/GetNickName}"
    label="${label/Diagnosis/BuildDiagnosis}"
    row "${label/\// }, ns" "$(printf '%.1f' "$(median logic.csv "$case")")" - - - -
done
