#!/usr/bin/env bash
# Runs a command in a headless Wayland session of one of the big desktops:
#   gnome   GNOME's compositor, mutter, with the XWayland it starts itself;
#   plasma  KDE Plasma's compositor, kwin_wayland, with XWayland.
# Each run has its own runtime folder, HOME, session bus, accessibility bus
# and X socket folder; everything is stopped and removed afterwards. The
# command finds WAYLAND_DISPLAY, DISPLAY and XAUTHORITY set, MORVISK_SESSION
# naming the desktop, and the build tree's desktop entry and icons first on
# XDG_DATA_DIRS (MORVISK_DATA_DIR, if set), where the compositor looks up a
# native window's icon.
# MORVISK_SESSION_SCALE=2 runs Plasma's session at 200 %, with X clients
# left to scale themselves (Plasma's "Legacy applications: apply scaling
# themselves"): KWin gives XWayland the screen's device pixels, and the
# session publishes Xft.dpi for its X clients, as Plasma's own start-up does.
# Exits 77 (the test is skipped) only when the compositor cannot start at all
# on this machine; any later fault fails.
# Usage: with-session.sh gnome|plasma command args...
set -euo pipefail

session=${1:?usage: with-session.sh gnome|plasma command args...}
shift
case "$session" in
gnome) compositor=mutter ;;
plasma) compositor=kwin_wayland ;;
*) echo "with-session: unknown session '$session'" >&2; exit 2 ;;
esac
command -v "$compositor" >/dev/null ||
    { echo "with-session: $compositor is not installed (scripts/deps.sh desktops)" >&2; exit 1; }

# XWayland puts its socket in /tmp/.X11-unix, and mutter refuses a folder
# there that is not world-writable and sticky. A mount namespace of our own
# gives the run a folder of its own, whatever another X server made of the
# shared one; the lock files in /tmp still keep display numbers apart.
# The child is told the namespace it left, and mounts only in another one.
own_namespace=
if [ -n "${MORVISK_SESSION_LEFT:-}" ] && [ "$(readlink /proc/self/ns/mnt)" != "$MORVISK_SESSION_LEFT" ]; then
    own_namespace=1
elif unshare --mount --propagation private true 2>/dev/null; then
    MORVISK_SESSION_LEFT=$(readlink /proc/self/ns/mnt) \
        exec unshare --mount --propagation private "$0" "$session" "$@"
fi
unset MORVISK_SESSION_LEFT

runner=with-session
log=
last_words() { [ ! -f "$log" ] || grep -v '^$' "$log" | tail -n 15; }
# shellcheck source=../support/runner-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/runner-common.sh"
log=$runtime/compositor.log

skip() {
    echo "with-session: SKIPPED: $*" >&2
    [ -f "$log" ] && grep -v '^$' "$log" | tail -n 5 >&2
    exit 77
}

if [ -n "$own_namespace" ]; then
    mkdir -m 1777 "$runtime/x11"
    chmod 1777 "$runtime/x11"
    # Where no X server has run yet, the mount point is made as one would.
    mkdir -p -m 1777 /tmp/.X11-unix
    mount --bind "$runtime/x11" /tmp/.X11-unix
elif [ "$(id -u)" -eq 0 ]; then
    # No namespace to be had: the shared folder then, in the mode a Debian
    # system gives it at boot.
    mkdir -p /tmp/.X11-unix
    chmod 1777 /tmp/.X11-unix
fi

unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XAUTHORITY
export XDG_RUNTIME_DIR=$runtime HOME=$runtime/home XDG_CONFIG_HOME=$runtime/home/.config
export XDG_SESSION_TYPE=wayland MORVISK_SESSION=$session
mkdir -p "$HOME"
scale=${MORVISK_SESSION_SCALE:-1}
[ "$scale" = 1 ] || [ "$session" = plasma ] || die "a scaled session is Plasma's only"
width=1280 height=1024
if [ "$scale" != 1 ]; then
    # KWin's sizes are its logical pixels: 2560x1600 device pixels at 200 %.
    width=$((2560 / scale)) height=$((1600 / scale))
    mkdir -p "$XDG_CONFIG_HOME"
    printf '[Xwayland]\nScale=%s\n' "$scale" >"$XDG_CONFIG_HOME/kwinrc"
fi
if [ -n "${MORVISK_DATA_DIR:-}" ]; then
    export XDG_DATA_DIRS=$MORVISK_DATA_DIR:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
fi

# Waits up to 20 s for a condition, giving up early when the compositor ended.
wait_until() {
    for _ in $(seq 400); do
        if "$@"; then return 0; fi
        kill -0 "$compositor_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

start_session_bus

socket=wayland-morvisk
case "$session" in
gnome)
    mutter --headless --wayland --virtual-monitor 1280x1024 --wayland-display="$socket" \
        >"$log" 2>&1 &
    ;;
plasma)
    # kwin_wayland carries a file capability (cap_sys_resource); where the
    # container may not grant it, the kernel refuses to run the file at all
    # ("Operation not permitted"). A copy without it, under the same name,
    # runs.
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version >/dev/null 2>&1; then
        mkdir "$runtime/bin"
        cp "$kwin" "$runtime/bin/kwin_wayland"
        kwin=$runtime/bin/kwin_wayland
        "$kwin" --version >/dev/null 2>&1 || skip "kwin_wayland cannot run here, not even a copy"
    fi
    # KWin prints what its scripts print when its scripting category is on.
    # It lets a client use its fake-input pointer only where the client's
    # installed desktop entry asks for it, or where its permission checks
    # are off; the tests' pointer has no installed entry.
    QT_LOGGING_RULES="kwin_scripting=true" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        "$kwin" --virtual --xwayland --width "$width" --height "$height" --scale "$scale" --socket "$socket" \
        --no-lockscreen --no-global-shortcuts --no-kactivities >"$log" 2>&1 &
    ;;
esac
compositor_pid=$!
pids+=("$compositor_pid")
wait_until test -S "$runtime/$socket" || skip "$compositor did not come up"
export WAYLAND_DISPLAY=$socket
export MORVISK_COMPOSITOR_LOG=$log

# The X display the compositor started for its X clients: mutter names it
# in its log; KWin passes it to its XWayland, a child of its own.
display=
find_display() {
    local child
    case "$session" in
    gnome) display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log") ;;
    plasma)
        for child in $(cat /proc/"$compositor_pid"/task/*/children 2>/dev/null); do
            [ "$(cat /proc/"$child"/comm 2>/dev/null)" = Xwayland ] || continue
            display=$(tr '\0' '\n' </proc/"$child"/cmdline | grep -m 1 '^:[0-9]*$' || true)
        done
        ;;
    esac
    [ -n "$display" ]
}
wait_until find_display || die "$compositor offers no X display"
export DISPLAY=$display
authority=$(find "$runtime" -maxdepth 1 \( -name '.mutter-Xwaylandauth*' -o -name 'xauth_*' \) |
    head -n 1)
[ -z "$authority" ] || export XAUTHORITY=$authority
answers() { timeout 5 xdpyinfo >/dev/null 2>&1; }
wait_until answers || die "XWayland on $DISPLAY does not answer"
if [ "$scale" != 1 ]; then
    echo "Xft.dpi: $((96 * scale))" | xrdb -merge || die "xrdb could not set Xft.dpi"
fi

set +e
"$@"
status=$?
set -e
kill -0 "$compositor_pid" 2>/dev/null || die "$compositor ended during the test"
exit $status
