#!/usr/bin/env bash
# Walks through Morvisk as a user would, on a private X display with openbox,
# and saves a PNG of each of its five windows in docs/screenshots/.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

if [ -z "${DISPLAY_READY:-}" ]; then
    "$root/scripts/deps.sh" build shots
    cmake -S "$root" -B "$build" >/dev/null
    cmake --build "$build" --target Morvisk -j"$(nproc)" >/dev/null
    DISPLAY_READY=1 exec "$root/tests/desktop/with-desktop.sh" -s 1024x768 "$0" "$build"
fi

out=$root/docs/screenshots
mkdir -p "$out"

# Saves the window whose title is $1 (newest first), frame included, as $2.
shoot() {
    local id
    id=$(xdotool search --sync --onlyvisible --name "^$1\$" | tail -n 1)
    sleep 0.4
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x=" $NF}
        /Absolute upper-left Y/ {print "y=" $NF} /Width/ {print "w=" $NF} /Height/ {print "h=" $NF}')"
    # openbox: a 20-pixel title bar and 1-pixel borders.
    import -window root -crop "$((w + 2))x$((h + 21))+$((x - 1))+$((y - 20))" +repage "$out/$2"
    echo "saved $out/$2"
}

# Clicks at a point of the client area of the window titled $1.
click() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" | tail -n 1)
    xdotool mousemove --window "$id" "$2" "$3" click 1
}

"$build/forms/Morvisk" &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT

xdotool search --sync --onlyvisible --name '^Morvisk$' >/dev/null
sleep 0.5
xdotool type --delay 120 'Андрей'
xdotool key Tab ctrl+a
xdotool type --delay 60 '25'
sleep 0.3
shoot Morvisk main.png

click Morvisk 156 150
shoot 'Zer Izeradov' offer.png

click 'Zer Izeradov' 252 132
shoot 'Параметры' options.png
xdotool key Return

shoot 'Распаковка рисунков...' progress.png
sleep 4.5
shoot 'Davoziv 2002' diagnosis.png

click 'Davoziv 2002' 200 340
shoot 'О программе' about.png
xdotool key Return
