#!/usr/bin/env bash
# Measures Morvisk against the floor (bench/floor.cpp: a bare Qt window of the
# main window's size with one focused text field) and prints one table:
#   - start-up to the first painted frame, and peak memory at that moment,
#     both programs started alternately on a private desktop (Xvfb + openbox):
#     the median of the per-round ratios with its quartiles, and where the
#     time goes by phase;
#   - CPU time used while sitting idle with the main window shown;
#   - one keystroke that brings the name field to 5, 50 and 32,767 characters
#     (offscreen, each program in processes of its own, alternately);
#   - the nickname lookup and the diagnosis, per call.
# Usage: scripts/bench.sh [--runs N] [--idle-seconds S]
#   --runs N          rounds of start-ups, one of each program (default 40)
#   --idle-seconds S  idle time measured per program (default 30)
# Raw results stay in build-bench/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

runs=40
idle=30
usage() { sed -n '2,15s/^# \{0,1\}//p' "$0"; }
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

echo "== start-up: $runs rounds, alternating" >&2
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
# Each program in a process of its own, as the program's fonts would
# otherwise stay set for the floor; alternately, three times each.
for round in 1 2 3; do
    for program in Morvisk Floor; do
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$offscreen_runtime \
            "$bin/bench/morvisk_keystroke_bench" "${gbench[@]}" \
            --benchmark_filter="^${program}Keystroke/" >>"$results/keystroke.csv" 2>>"$log"
    done
done
"$bin/bench/morvisk_logic_bench" "${gbench[@]}" >"$results/logic.csv" 2>>"$log"

# "KEY MORVISK FLOOR" lines from the desktop runner.
pair() { awk -v key="$1" '$1 == key { print $2, $3 }' "$results/startup.txt" "$results/idle.txt"; }
# "KEY MEDIAN Q1 Q3" lines of per-round ratios from the desktop runner.
spread() { awk -v key="$1" '$1 == key { print $2, $3, $4 }' "$results/startup.txt"; }
# The median real time of a Google Benchmark case: over its runs, the median
# of each run's median.
median() {
    awk -F, -v name="$2" '{ gsub(/"/, "", $1) } $1 == name "_median" { print $3 }' \
        "$results/$1" | sort -g |
        awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

row() { printf '%-36s %9s %9s %6s %-9s %-4s %s\n' "$@"; }
# row for a measure with a floor: label, morvisk, floor, ratio, target ratio,
# then optionally the quartiles of the ratio, a scale and the digits shown
ratio_row() {
    awk -v label="$1" -v m="$2" -v f="$3" -v ratio="$4" -v target="$5" -v spread="${6:-}" \
        -v scale="${7:-1}" -v digits="${8:-1}" '
        BEGIN {
            m /= scale; f /= scale
            if (ratio == "") ratio = f > 0 ? m / f : 0
            printf "%-36s %9.*f %9.*f %6.3f %-9s %-4s %s\n", label, digits, m, digits, f, ratio,
                   "<= " target "x", (ratio > 0 && ratio <= target) ? "yes" : "no", spread
        }'
}

read -r start_m start_f <<<"$(pair startup_ms)"
read -r rss_m rss_f <<<"$(pair peak_rss_kb)"
read -r cpu_m cpu_f <<<"$(pair idle_cpu_ms)"
read -r oncpu_m oncpu_f <<<"$(pair idle_oncpu_ms)"
read -r start_r start_q1 start_q3 <<<"$(spread startup_ratio)"
read -r rss_r rss_q1 rss_q3 <<<"$(spread peak_rss_ratio)"

echo
echo "Morvisk benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
row measure Morvisk floor ratio target met? "quartiles of the ratio"
ratio_row "start-up to first paint, ms" "$start_m" "$start_f" "$start_r" 1.08 \
    "$start_q1 .. $start_q3"
ratio_row "peak RSS at first paint, MB" "$rss_m" "$rss_f" "$rss_r" 1.05 "$rss_q1 .. $rss_q3" 1024
ratio_row "idle CPU in ${idle} s, user+sys, ms" "$cpu_m" "$cpu_f" "" 1.05 "" 1 0
ratio_row "idle CPU in ${idle} s, on-CPU, ms" "$oncpu_m" "$oncpu_f" "" 1.05
for length in 5 50 32767; do
    ratio_row "keystroke to $length chars, us" \
        "$(median keystroke.csv "MorviskKeystroke/$length/real_time")" \
        "$(median keystroke.csv "FloorKeystroke/$length/real_time")" "" 1.00 "" 1 2
done
for case in NickName/first_row NickName/last_row NickName/unlisted NickName/full_field \
    Diagnosis/straight Diagnosis/everything Diagnosis/elder; do
    label="${case/NickName/GetNickName}"
    label="${label/Diagnosis/BuildDiagnosis}"
    row "${label/\// }, ns" "$(printf '%.1f' "$(median logic.csv "$case")")" - - - -
done

echo
echo "Start-up by phase, median ms (each phase ends when the next begins):"
printf '  %-54s %9s %9s\n' phase Morvisk floor
awk '$1 == "phase_ms" {
    split("exec|until the program'"'"'s code runs;app|application object, until the first widget;windows|windows created, until the event loop runs;expose|until the first expose;paint|until the first frame is painted", names, ";")
    for (i in names) { split(names[i], kv, "|"); label[kv[1]] = kv[1] ": " kv[2] }
    printf "  %-54s %9.2f %9.2f\n", label[$2], $3, $4
}' "$results/startup.txt"
