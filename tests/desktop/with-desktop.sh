#!/usr/bin/env bash
# Runs a command on a private X display with a real window manager (openbox
# unless -w names another: kwin, metacity, xfwm4, icewm, fluxbox) and a D-Bus
# session bus of its own, and cleans everything up afterwards. Fails loudly
# when the X server or the window manager does not come up.
# -d sets the desktop's Xft.dpi, as GNOME and KDE do for X clients on a
# scaled screen (192 at 200 %). -m splits the screen into monitors, given as
# NAME=WIDTHxHEIGHT+X+Y separated by commas, the first one primary.
# Usage: with-desktop.sh [-s WIDTHxHEIGHT] [-w openbox|kwin|metacity|xfwm4|icewm|fluxbox]
#                        [-d DPI] [-m MONITORS] command args...
set -euo pipefail

size=1280x1024
wm_name=openbox
dpi=
monitors=
while [[ "${1:-}" =~ ^-[swdm]$ ]]; do
    case "$1" in
    -s) size=$2 ;;
    -w) wm_name=$2 ;;
    -d) dpi=$2 ;;
    -m) monitors=$2 ;;
    esac
    shift 2
done
case "$wm_name" in
openbox) wm_command=(openbox --sm-disable) wm_announces=Openbox ;;
# KWin as KDE runs it on X11, without compositing (nothing to composite on).
kwin) wm_command=(env QT_QPA_PLATFORM=xcb KWIN_COMPOSE=N kwin_x11 --replace) wm_announces=KWin ;;
metacity) wm_command=(metacity --replace --sm-disable) wm_announces=Metacity ;;
# Xfce's window manager as Xfce runs it without a compositor.
xfwm4) wm_command=(xfwm4 --replace --compositor=off --sm-client-disable) wm_announces=Xfwm4 ;;
# IceWM names its version too: "IceWM 3.3.1 (Linux/x86_64)".
icewm) wm_command=(icewm --replace) wm_announces="IceWM " ;;
fluxbox) wm_command=(fluxbox) wm_announces=Fluxbox ;;
*) echo "with-desktop: unknown window manager '$wm_name'" >&2; exit 2 ;;
esac

runner=with-desktop
# shellcheck source=../support/runner-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/runner-common.sh"

# Xvfb picks a free display itself and writes its number once it accepts
# connections. Left to itself it resets whenever its last client goes away:
# a probe that disconnects just as openbox connects would take openbox down
# with it, so it never resets here.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 "${size}x24" -nolisten tcp \
    >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
display=
read -r -t 20 -u "$displayfd" display || true
exec {displayfd}<&-
[ -n "$display" ] || die "Xvfb did not come up: $(tail -n 5 "$runtime/xvfb.log")"
export DISPLAY=":$display"
if [ -n "$dpi" ]; then
    echo "Xft.dpi: $dpi" | xrdb -merge || die "xrdb could not set Xft.dpi"
fi
# The first monitor takes over the screen's own output, so that the screen
# as a whole is not a monitor of its own as well.
output=screen
IFS=, read -r -a monitor_list <<<"$monitors"
for monitor in "${monitor_list[@]}"; do
    name=${monitor%%=*} geometry=${monitor#*=}
    [[ "$geometry" =~ ^([0-9]+)x([0-9]+)(\+[0-9]+\+[0-9]+)$ ]] || die "bad monitor '$monitor'"
    # Sizes in millimetres at 96 dots an inch.
    xrandr --setmonitor "$name" "${BASH_REMATCH[1]}/$((BASH_REMATCH[1] * 254 / 960))x${BASH_REMATCH[2]}/$((BASH_REMATCH[2] * 254 / 960))${BASH_REMATCH[3]}" "$output" >/dev/null ||
        die "xrandr could not set monitor '$monitor'"
    output=none
done

# The window manager is up once it says so: the root window names its check
# window, and that window carries the window manager's name (or starts with
# it). Its settings and caches go to the private runtime folder, not to
# $HOME: IceWM, Fluxbox and xfwm4 write theirs there on first start.
HOME=$runtime "${wm_command[@]}" >"$runtime/wm.log" 2>&1 &
pids+=($!)
wm=
for _ in $(seq 400); do
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    if [ -n "$check" ] &&
        xprop -id "$check" -notype _NET_WM_NAME 2>/dev/null | grep -qF "\"$wm_announces"; then
        wm=up
        break
    fi
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.05
done
[ -n "$wm" ] || die "$wm_name did not come up: $(tail -n 5 "$runtime/wm.log")"

# The session bus only now, so that what it starts (the accessibility bus)
# inherits this display.
start_session_bus

"$@"
