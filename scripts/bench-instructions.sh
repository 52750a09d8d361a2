#!/usr/bin/env bash
# Counts instructions with callgrind, which gives the same count however
# loaded the machine is: what one keystroke costs Morvisk and the floor at
# each length (offscreen), and what the program's start-up costs, window by
# window, with this machine's fonts and with DejaVu only (Debian's conf.d, a
# fontconfig file of the script's own). Uses the bench preset's build.
# Usage: scripts/bench-instructions.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh build bench valgrind
cmake --preset bench >/dev/null
cmake --build --preset bench -j"${JOBS:-4}" >/dev/null
bin=$root/build-bench/bench
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
mkdir "$runtime/fontconfig-cache"
cat >"$runtime/dejavu-only.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$runtime/fontconfig-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF

# Instructions inside the functions matching $1 while running the rest.
collected() {
    local pattern=$1
    shift
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime valgrind --tool=callgrind \
        --callgrind-out-file=/dev/null --collect-atstart=no --toggle-collect="$pattern" "$@" 2>&1 |
        awk '/Collected/ { print $4 }'
}

for set in machine dejavu; do
    if [ "$set" = dejavu ]; then
        export FONTCONFIG_FILE=$runtime/dejavu-only.conf
        fonts="fonts: DejaVu only with Debian's conf.d, $(fc-list | wc -l) faces"
    else
        unset FONTCONFIG_FILE
        fonts="fonts: this machine's own, $(fc-list | wc -l) faces"
    fi
    echo "Instructions per keystroke, offscreen ((11 keystrokes - 1) / 10), $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "$fonts"
    printf '%-8s %14s %14s %7s\n' length Morvisk floor ratio
    for length in 5 50 500 5000 32767; do
        counts=()
        for program in Morvisk Floor; do
            once=$(collected '*TypeLetterAndDraw*' "$bin/morvisk_keystroke_bench" --keystrokes=1 \
                --benchmark_filter="^${program}Keystroke/$length/")
            eleven=$(collected '*TypeLetterAndDraw*' "$bin/morvisk_keystroke_bench" --keystrokes=11 \
                --benchmark_filter="^${program}Keystroke/$length/")
            counts+=($(((eleven - once) / 10)))
        done
        awk -v l="$length" -v m="${counts[0]}" -v f="${counts[1]}" \
            'BEGIN { printf "%-8s %14d %14d %7.3f\n", l, m, f, m / f }'
    done

    echo
    echo "Instructions of the start-up until the first frame (offscreen), $fonts"
    for part in main 'CreateWindowSet()' 'TForm1::TForm1()' 'TForm2::TForm2()' 'TForm3::TForm3()' \
        'TForm4::TForm4()' 'TForm5::TForm5()'; do
        printf '%-16s %14d\n' "$part" "$(MORVISK_BENCH_QUIT=1 collected "$part" "$bin/Morvisk_bench")"
    done
    printf '%-16s %14d\n' "floor main" "$(MORVISK_BENCH_QUIT=1 collected 'main' "$bin/Floor_bench")"
    echo
done
