#!/usr/bin/env bash
# Measures Morvisk against the floor (bench/floor.cpp: a bare Qt window of the
# main window's size with one focused text field) and prints one table. Every
# figure alternates the two programs over many rounds and gives the median
# of the per-round ratios with its quartiles, as the machine's speed drifts
# between rounds far more than within one:
#   - start-up to the first painted frame, and peak memory at that moment, on
#     a private desktop (Xvfb + openbox), and where the time goes by phase;
#   - CPU time used while sitting idle with the main window shown;
#   - one keystroke that brings the name field to 5, 50, 500, 5,000 and 32,767
#     characters: a real key press through the X server until the frame is
#     painted, and offscreen (Google Benchmark, the key event sent directly);
#   - the nickname lookup and the diagnosis, per call.
# Usage: scripts/bench.sh [--runs N] [--rounds N] [--idle-seconds S] [--cpus LIST]
#   --runs N          rounds of start-ups, one of each program (default 40)
#   --rounds N        rounds of idle, key press and offscreen keystrokes (default 15)
#   --idle-seconds S  idle time measured per program and round (default 5)
#   --cpus LIST       run every measurement on these cores (taskset -c LIST)
# Raw results stay in build-bench/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

runs=40
rounds=15
idle=5
cpus=
usage() { sed -n '2,21s/^# \{0,1\}//p' "$0"; }
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "bench.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    esac
done
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

scripts/deps.sh build bench

echo "== building the bench preset" >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j"${JOBS:-4}" >/dev/null

bin=$root/build-bench
results=$bin/bench-results
rm -rf "$results"
mkdir -p "$results"
desktop=$root/tests/desktop/with-desktop.sh
runner=$bin/bench/bench_desktop_runner
log=$results/log.txt

echo "== start-up: $runs rounds, alternating" >&2
"${pin[@]}" "$desktop" "$runner" startup --runs "$runs" "$bin/bench/Morvisk_bench" \
    "$bin/bench/Floor_bench" >"$results/startup.txt" 2>>"$log"

echo "== idle: $rounds rounds of $idle s each, alternating" >&2
"${pin[@]}" "$desktop" "$runner" idle --rounds "$rounds" --seconds "$idle" "$bin/forms/Morvisk" \
    "$bin/bench/Floor" >"$results/idle.txt" 2>>"$log"

echo "== key presses: $rounds rounds, alternating" >&2
"${pin[@]}" "$desktop" "$runner" keys --rounds "$rounds" "$bin/bench/Morvisk_bench" \
    "$bin/bench/Floor_bench" >"$results/keys.txt" 2>>"$log"

echo "== offscreen keystrokes: $rounds rounds, alternating; logic" >&2
offscreen_runtime=$(mktemp -d)
trap 'rm -rf "$offscreen_runtime"' EXIT
chmod 700 "$offscreen_runtime"
gbench=(--benchmark_repetitions=3 --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true
    --benchmark_format=csv)
# Each program in a process of its own, as the program's fonts would
# otherwise stay set for the floor.
for round in $(seq "$rounds"); do
    order=(Morvisk Floor)
    [ $((round % 2)) -eq 1 ] || order=(Floor Morvisk)
    for program in "${order[@]}"; do
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$offscreen_runtime "${pin[@]}" \
            "$bin/bench/morvisk_keystroke_bench" "${gbench[@]}" \
            --benchmark_filter="^${program}Keystroke/" 2>>"$log" |
            awk -F, -v round="$round" '{ gsub(/"/, "", $1) } $1 ~ /_median$/ { print round, $1, $3 }' \
                >>"$results/keystroke.txt"
    done
done
"${pin[@]}" "$bin/bench/morvisk_logic_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv >"$results/logic.csv" 2>>"$log"

lengths=(5 50 500 5000 32767)
# "KEY [LENGTH] MORVISK FLOOR" and "KEY [LENGTH] MEDIAN Q1 Q3" lines from the
# desktop runner.
field() { awk -v key="$1" -v sub_key="${2:-}" \
    '$1 == key && (sub_key == "" || $2 == sub_key) { $1 = ""; if (sub_key != "") $2 = ""; print }' \
    "$results/startup.txt" "$results/idle.txt" "$results/keys.txt"; }
# The offscreen keystrokes at one length, as "MORVISK FLOOR MEDIAN Q1 Q3":
# each program's median over the rounds, and the per-round ratios' median
# and quartiles.
offscreen() {
    awk -v length_="$1" '
        function quantile(v, n, q,    at, below, i, j, t) {
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            at = q * (n - 1); below = int(at)
            return below + 1 < n ? v[below + 1] + (at - below) * (v[below + 2] - v[below + 1]) : v[n]
        }
        $2 == "MorviskKeystroke/" length_ "/real_time_median" { m[$1] = $3 }
        $2 == "FloorKeystroke/" length_ "/real_time_median" { f[$1] = $3 }
        END {
            n = 0
            for (r in m) if (r in f) { n++; mv[n] = m[r]; fv[n] = f[r]; rv[n] = m[r] / f[r] }
            mm = quantile(mv, n, 0.5); fm = quantile(fv, n, 0.5)
            print mm, fm, quantile(rv, n, 0.5), quantile(rv, n, 0.25), quantile(rv, n, 0.75)
        }' "$results/keystroke.txt"
}
# The median real time of a Google Benchmark case over its repetitions.
median() {
    awk -F, -v name="$2" '{ gsub(/"/, "", $1) } $1 == name "_median" { print $3 }' "$results/$1"
}

row() { printf '%-36s %9s %9s %6s %-9s %-4s %s\n' "$@"; }
# A measure against the floor: label, Morvisk, floor, the median ratio and its
# quartiles, the target ratio, then optionally a scale and the digits shown.
ratio_row() {
    awk -v label="$1" -v m="$2" -v f="$3" -v ratio="$4" -v q1="$5" -v q3="$6" -v target="$7" \
        -v scale="${8:-1}" -v digits="${9:-1}" '
        BEGIN {
            printf "%-36s %9.*f %9.*f %6.3f %-9s %-4s %.3f .. %.3f\n", label, digits, m / scale,
                   digits, f / scale, ratio, "<= " target "x", ratio <= target ? "yes" : "no",
                   q1, q3
        }'
}

read -r start_m start_f <<<"$(field startup_ms)"
read -r start_r start_q1 start_q3 <<<"$(field startup_ratio)"
read -r rss_m rss_f <<<"$(field peak_rss_kb)"
read -r rss_r rss_q1 rss_q3 <<<"$(field peak_rss_ratio)"
read -r idle_m idle_f <<<"$(field idle_oncpu_ms)"
read -r idle_r idle_q1 idle_q3 <<<"$(field idle_oncpu_ratio)"

echo
echo "Morvisk benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)${cpus:+, on cores $cpus}"
echo "start-up: $runs rounds; idle, key presses and offscreen keystrokes: $rounds rounds each"
row measure Morvisk floor ratio target met? "quartiles of the ratio"
ratio_row "start-up to first paint, ms" "$start_m" "$start_f" "$start_r" "$start_q1" "$start_q3" 1.05
ratio_row "peak RSS at first paint, MB" "$rss_m" "$rss_f" "$rss_r" "$rss_q1" "$rss_q3" 1.05 1024
ratio_row "idle CPU in ${idle} s, on-CPU, ms" "$idle_m" "$idle_f" "$idle_r" "$idle_q1" "$idle_q3" 1.05 1 2
for length in "${lengths[@]}"; do
    read -r m f <<<"$(field keys_us "$length")"
    read -r r q1 q3 <<<"$(field keys_ratio "$length")"
    ratio_row "key press to $length chars, X, us" "$m" "$f" "$r" "$q1" "$q3" 1.00 1 1
done
for length in "${lengths[@]}"; do
    read -r m f r q1 q3 <<<"$(offscreen "$length")"
    ratio_row "keystroke to $length chars, offscr, us" "$m" "$f" "$r" "$q1" "$q3" 1.00 1 1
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
