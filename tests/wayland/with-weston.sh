#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: Debian's weston on its
# headless backend, with or without XWayland, and a D-Bus session bus of its
# own; cleans everything up afterwards. Fails loudly when the compositor or
# its X server does not come up.
# Usage: with-weston.sh [--xwayland] command args...
#   The command finds WAYLAND_DISPLAY set; with --xwayland also DISPLAY, the
#   X display inside the compositor. Without it, DISPLAY is unset.
set -euo pipefail

xwayland=
if [ "${1:-}" = "--xwayland" ]; then
    xwayland=--xwayland
    shift
fi

runner=with-weston
last_words() { [ ! -f "$runtime/weston.log" ] || tail -n 15 "$runtime/weston.log"; }
# shellcheck source=../support/runner-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/runner-common.sh"

# Waits up to 20 s for a condition, giving up early when weston has ended.
wait_until() {
    for _ in $(seq 400); do
        if "$@"; then return 0; fi
        kill -0 "$weston" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

command -v weston >/dev/null || die "weston is not installed (scripts/deps.sh wayland)"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config XDG_SESSION_TYPE=wayland

start_session_bus

socket=wayland-test
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 \
    --idle-time=0 $xwayland --log="$runtime/weston.log" >"$runtime/weston.out" 2>&1 &
weston=$!
pids+=("$weston")
wait_until test -S "$runtime/$socket" || die "weston did not come up"
export WAYLAND_DISPLAY=$socket

if [ -n "$xwayland" ]; then
    # weston starts its X server on the first connection to the display it
    # names in its log.
    display=
    find_display() {
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log")
        [ -n "$display" ]
    }
    wait_until find_display || die "weston offers no X display"
    export DISPLAY=$display
    timeout 20 xdpyinfo >/dev/null 2>&1 || die "XWayland on $DISPLAY does not answer"
fi

"$@"
