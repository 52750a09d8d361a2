#!/usr/bin/env bash
# Measures Morvisk against the floor (bench/floor.cpp: a bare Qt window of the
# main window's size with one focused text field) and prints one table per
# font set. Every figure alternates the two programs over many rounds and
# gives the median of the per-round ratios with its quartiles, as the
# machine's speed drifts between rounds far more than within one; after its
# least number of rounds a figure runs more rounds, up to three times as many
# (twice for idle), until its quartiles lie both above or both below 1.00,
# and says whether they do:
#   - start-up to the first painted frame, and peak memory at that moment, on
#     a private desktop (Xvfb + openbox), and where the time goes by phase;
#   - CPU time used while sitting idle with the main window shown;
#   - one keystroke that brings the name field to 5, 50, 500, 5,000 and 32,767
#     characters: a real key press through the X server until the frame is
#     painted, and offscreen (Google Benchmark, the key event sent directly);
#   - the nickname lookup and the diagnosis, per call (once, fonts aside).
# Font sets: "machine" is whatever fontconfig finds on this machine; "dejavu"
# is a machine with DejaVu only and Debian's own fontconfig rules (a
# fontconfig file of the bench's own).
# Usage: scripts/bench.sh [--runs N] [--rounds N] [--idle-rounds N] [--idle-seconds S]
#                         [--fonts SET,...] [--cpus LIST]
#   --runs N          least rounds of start-ups, one of each program (default 40)
#   --rounds N        least rounds of key presses and offscreen keystrokes (default 10)
#   --idle-rounds N   least rounds of idle (default 3)
#   --idle-seconds S  idle time measured per round (default 60)
#   --fonts SET,...   font sets to measure, of machine and dejavu (default both)
#   --cpus LIST       run every measurement on these cores (taskset -c LIST)
# Raw results stay in build-bench/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

runs=40
rounds=10
idle_rounds=3
idle=60
fonts=machine,dejavu
cpus=
usage() { sed -n '2,30s/^# \{0,1\}//p' "$0"; }
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --idle-rounds) idle_rounds=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    --fonts) fonts=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "bench.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    esac
done
IFS=, read -r -a font_sets <<<"$fonts"
for set in "${font_sets[@]}"; do
    case "$set" in
    machine | dejavu) ;;
    *) echo "bench.sh: unknown font set '$set'" >&2; exit 2 ;;
    esac
done
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

scripts/deps.sh build bench

echo "== building the bench preset" >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j"${JOBS:-4}" >/dev/null

bin=$root/build-bench
all_results=$bin/bench-results
rm -rf "$all_results"
mkdir -p "$all_results"
desktop=$root/tests/desktop/with-desktop.sh
runner=$bin/bench/bench_desktop_runner
log=$all_results/log.txt
offscreen_runtime=$(mktemp -d)
trap 'rm -rf "$offscreen_runtime"' EXIT
chmod 700 "$offscreen_runtime"
lengths=(5 50 500 5000 32767)

# Sets FONTCONFIG_FILE for a font set, or leaves the machine's own.
use_fonts() {
    unset FONTCONFIG_FILE
    [ "$1" = dejavu ] || return 0
    local dir=$all_results/fonts-dejavu
    mkdir -p "$dir/cache"
    cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
    export FONTCONFIG_FILE=$dir/fonts.conf
    fc-cache "/usr/share/fonts/truetype/dejavu" >/dev/null 2>&1 || true
}

describe_fonts() {
    local faces families
    faces=$(fc-list | wc -l)
    families=$(fc-list : family | cut -d, -f1 | sort -u | wc -l)
    case "$1" in
    machine) echo "fonts: this machine's own, $faces faces in $families families" ;;
    dejavu) echo "fonts: DejaVu only with Debian's conf.d, $faces faces in $families families" ;;
    esac
}

# "KEY [LENGTH] MORVISK FLOOR" and "KEY [LENGTH] MEDIAN Q1 Q3 ROUNDS APART" lines from
# the desktop runner and the offscreen summary.
field() {
    awk -v key="$1" -v sub_key="${2:-}" \
        '$1 == key && (sub_key == "" || $2 == sub_key) { $1 = ""; if (sub_key != "") $2 = ""; print }' \
        "$results/startup.txt" "$results/idle.txt" "$results/keys.txt" "$results/offscreen.txt"
}

# Summarises the offscreen rounds so far, per length, as the runner does:
#   offscreen_us L MORVISK FLOOR
#   offscreen_ratio L MEDIAN Q1 Q3 ROUNDS apart|overlap
summarise_offscreen() {
    awk '
        function quantile(v, n, q,    at, below, i, j, t, w) {
            for (i = 1; i <= n; i++) w[i] = v[i]
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && w[j - 1] > w[j]; j--) { t = w[j]; w[j] = w[j - 1]; w[j - 1] = t }
            at = q * (n - 1); below = int(at)
            return below + 1 < n ? w[below + 1] + (at - below) * (w[below + 2] - w[below + 1]) : w[n]
        }
        {
            split($2, name, "/")
            if (name[1] == "MorviskKeystroke") m[name[2], $1] = $3
            else f[name[2], $1] = $3
            lengths[name[2]] = 1; rounds[$1] = 1
        }
        END {
            for (l in lengths) {
                n = 0
                for (r in rounds) if (((l, r) in m) && ((l, r) in f)) {
                    n++; mv[n] = m[l, r]; fv[n] = f[l, r]; rv[n] = m[l, r] / f[l, r]
                }
                q1 = quantile(rv, n, 0.25); q3 = quantile(rv, n, 0.75)
                printf "offscreen_us %s %.1f %.1f\n", l, quantile(mv, n, 0.5), quantile(fv, n, 0.5)
                printf "offscreen_ratio %s %.3f %.3f %.3f %d %s\n", l, quantile(rv, n, 0.5), q1, q3, n,
                       (q1 > 1 || q3 < 1) ? "apart" : "overlap"
            }
        }' "$results/keystroke.txt"
}

# Offscreen keystrokes, each program in a process of its own, as the
# program's fonts would otherwise stay set for the floor.
offscreen_rounds() {
    local gbench=(--benchmark_repetitions=3 --benchmark_min_time=0.05
        --benchmark_report_aggregates_only=true --benchmark_format=csv)
    : >"$results/keystroke.txt"
    local round=0
    while :; do
        round=$((round + 1))
        local order=(Morvisk Floor)
        [ $((round % 2)) -eq 1 ] || order=(Floor Morvisk)
        for program in "${order[@]}"; do
            QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$offscreen_runtime "${pin[@]}" \
                "$bin/bench/morvisk_keystroke_bench" "${gbench[@]}" \
                --benchmark_filter="^${program}Keystroke/" 2>>"$log" |
                awk -F, -v round="$round" '{ gsub(/"/, "", $1) } $1 ~ /_median$/ { print round, $1, $3 }' \
                    >>"$results/keystroke.txt"
        done
        summarise_offscreen >"$results/offscreen.txt"
        [ "$round" -lt "$rounds" ] && continue
        [ "$round" -ge $((3 * rounds)) ] && break
        grep -q ' overlap$' "$results/offscreen.txt" || break
    done
}

row() { printf '%-36s %9s %9s %6s %-9s %-4s %s\n' "$@"; }
# A measure against the floor: label, Morvisk, floor, the median ratio, its
# quartiles, the rounds and whether the quartiles are apart from 1.00, the
# target ratio, then optionally a scale and the digits shown.
ratio_row() {
    awk -v label="$1" -v m="$2" -v f="$3" -v ratio="$4" -v q1="$5" -v q3="$6" -v n="$7" \
        -v apart="$8" -v target="$9" -v scale="${10:-1}" -v digits="${11:-1}" '
        BEGIN {
            printf "%-36s %9.*f %9.*f %6.3f %-9s %-4s %.3f .. %.3f, %d rounds, %s\n", label,
                   digits, m / scale, digits, f / scale, ratio, "<= " target "x",
                   ratio <= target ? "yes" : "no", q1, q3, n, apart
        }'
}

table() {
    local set=$1
    read -r start_m start_f <<<"$(field startup_ms)"
    read -r rss_m rss_f <<<"$(field peak_rss_kb)"
    read -r idle_m idle_f <<<"$(field idle_oncpu_ms)"
    echo
    echo "Morvisk benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc --all) cores," \
        "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)${cpus:+, on cores $cpus}"
    describe_fonts "$set"
    echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "least rounds: start-up $runs, idle $idle_rounds of $idle s, key presses and offscreen $rounds"
    row measure Morvisk floor ratio target met? "quartiles of the ratio, rounds, apart from 1.00?"
    # shellcheck disable=SC2046
    ratio_row "start-up to first paint, ms" "$start_m" "$start_f" $(field startup_ratio) 1.05
    # shellcheck disable=SC2046
    ratio_row "peak RSS at first paint, MB" "$rss_m" "$rss_f" $(field peak_rss_ratio) 1.05 1024
    # shellcheck disable=SC2046
    ratio_row "idle CPU in ${idle} s, on-CPU, ms" "$idle_m" "$idle_f" $(field idle_oncpu_ratio) 1.05 1 2
    for length in "${lengths[@]}"; do
        read -r m f <<<"$(field keys_us "$length")"
        # shellcheck disable=SC2046
        ratio_row "key press to $length chars, X, us" "$m" "$f" $(field keys_ratio "$length") 1.00
    done
    for length in "${lengths[@]}"; do
        read -r m f <<<"$(field offscreen_us "$length")"
        # shellcheck disable=SC2046
        ratio_row "keystroke to $length chars, offscr, us" "$m" "$f" \
            $(field offscreen_ratio "$length") 1.00
    done
    echo
    echo "Start-up by phase, median ms (each phase ends when the next begins):"
    printf '  %-54s %9s %9s\n' phase Morvisk floor
    awk '$1 == "phase_ms" {
        split("exec|until the program'"'"'s code runs;app|application object, until the first widget;windows|windows created, until the event loop runs;expose|until the first expose;paint|until the first frame is painted", names, ";")
        for (i in names) { split(names[i], kv, "|"); label[kv[1]] = kv[1] ": " kv[2] }
        printf "  %-54s %9.2f %9.2f\n", label[$2], $3, $4
    }' "$results/startup.txt"
}

tables=()
for set in "${font_sets[@]}"; do
    results=$all_results/$set
    mkdir -p "$results"
    use_fonts "$set"
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)

    echo "== $set fonts: start-up, at least $runs rounds, alternating" >&2
    "${pin[@]}" "$desktop" "$runner" startup --runs "$runs" "$bin/bench/Morvisk_bench" \
        "$bin/bench/Floor_bench" >"$results/startup.txt" 2>>"$log"

    echo "== $set fonts: idle, at least $idle_rounds rounds of $idle s, alternating" >&2
    "${pin[@]}" "$desktop" "$runner" idle --rounds "$idle_rounds" --max-rounds $((2 * idle_rounds)) \
        --seconds "$idle" "$bin/forms/Morvisk" "$bin/bench/Floor" >"$results/idle.txt" 2>>"$log"

    echo "== $set fonts: key presses, at least $rounds rounds, alternating" >&2
    "${pin[@]}" "$desktop" "$runner" keys --rounds "$rounds" "$bin/bench/Morvisk_bench" \
        "$bin/bench/Floor_bench" >"$results/keys.txt" 2>>"$log"

    echo "== $set fonts: offscreen keystrokes, at least $rounds rounds, alternating" >&2
    offscreen_rounds

    table "$set" | tee "$results/table.txt" >/dev/null
    tables+=("$results/table.txt")
done
unset FONTCONFIG_FILE

"${pin[@]}" "$bin/bench/morvisk_logic_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv >"$all_results/logic.csv" 2>>"$log"
# The median real time of a Google Benchmark case over its repetitions.
median() {
    awk -F, -v name="$1" '{ gsub(/"/, "", $1) } $1 == name "_median" { print $3 }' "$all_results/logic.csv"
}

cat "${tables[@]}"
echo
for case in NickName/first_row NickName/last_row NickName/unlisted NickName/full_field \
    Diagnosis/straight Diagnosis/everything Diagnosis/elder; do
    label="${case/NickName/GetNickName}"
    label="${label/Diagnosis/BuildDiagnosis}"
    printf '%-36s %9s\n' "${label/\// }, ns" "$(printf '%.1f' "$(median "$case")")"
done
