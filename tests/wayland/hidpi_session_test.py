#!/usr/bin/python3
"""Morvisk through XWayland in KDE Plasma's Wayland session at 200 %, where
X clients scale themselves: run inside tests/wayland/with-session.sh plasma
with MORVISK_SESSION_SCALE=2.
  - the main window is its designed size in the session's logical pixels,
    twice that in the X server's, so neither half size nor blurred;
  - its frame's top-left corner sits at the centre of the screen;
  - nobody moved it: no reply over two ticks of the return timer;
  - a real drag through KWin's own pointer draws the first reply, and after
    OK the window walks back home, to within one device pixel.
Usage: hidpi_session_test.py PROGRAM
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from desktop_support import (TITLE, application, device_pixel_ratio, expected_texts,  # noqa: E402
                             fail, home_position, message_box, never_within, press_ok, running,
                             sh, texts_of, visible_windows, wait_for)
from kwin_pointer import KWinPointer  # noqa: E402
from pointer_drag import paced_drag  # noqa: E402

# The main window's client area as its layout has it, in logical pixels.
MAIN_CLIENT = (312, 195)
FIRST_REPLY = expected_texts("MoveBackReplies")[0]
TICK = 3.0


def client_size(window):
    info = sh("xwininfo", "-id", window)
    return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
            int(re.search(r"Height:\s+(\d+)", info).group(1)))


def frame_position(window):
    """The top-left corner of KWin's frame window around the client: here
    KWin writes _NET_FRAME_EXTENTS in its own logical pixels, half the X
    server's, so the frame is found by the window that draws it."""
    while True:
        tree = sh("xwininfo", "-tree", "-id", window)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?", tree)
        if parent.group(2):
            break
        window = parent.group(1)
    info = sh("xwininfo", "-id", window)
    return (int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1)),
            int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1)))


def near(a, b, pixels):
    return abs(a[0] - b[0]) <= pixels and abs(a[1] - b[1]) <= pixels


def drag_title_bar(window, ratio, dx, dy, steps=8):
    """A drag by KWin's pointer, which moves in the session's logical pixels."""
    if not os.environ.get("MORVISK_KWIN_POINTER"):
        fail("no pointer for KWin: kwin_pointer was not built (wayland-scanner, "
             "libwayland-dev, plasma-wayland-protocols)")
    # A point on the title bar, 20 logical pixels down, past the icon.
    x, y = frame_position(window)
    px, py = round(x / ratio) + 80, round(y / ratio) + 10
    paced_drag(KWinPointer(), px, py, dx, dy, steps)

def main():
    ratio = device_pixel_ratio()
    if ratio != 2:
        fail("the session publishes a device pixel ratio of %s to X clients, not 2" % ratio)
    with running(sys.argv[1]):
        window = wait_for("the main window on XWayland", lambda: visible_windows(TITLE), 20)[0]
        app = wait_for("the program on the accessibility bus", application, 20)
        designed = (MAIN_CLIENT[0] * 2, MAIN_CLIENT[1] * 2)
        if client_size(window) != designed:
            fail("the main window is %s device pixels, not %s" % (client_size(window), designed))
        print("ok: the main window is its designed size at 200 %", designed, flush=True)

        home = home_position()
        wait_for(lambda: "the frame at home %s (it is at %s)" % (home, frame_position(window)),
                 lambda: frame_position(window) == home, 10)
        print("ok: the main window's frame at the centre of the screen", home, flush=True)

        never_within("an untouched window drew a reply", lambda: message_box(app), 2 * TICK + 0.5)
        print("ok: no reply over two ticks while nobody moved the window", flush=True)

        drag_title_bar(window, ratio, 80, 60)
        moved = wait_for("the drag to move the window",
                         lambda: not near(frame_position(window), home, 1) and
                         frame_position(window), 5)
        box = wait_for("the move-back reply", lambda: message_box(app), 2 * TICK + 2)
        if FIRST_REPLY not in texts_of(box):
            fail("the reply shows %r, expected %r" % (texts_of(box), FIRST_REPLY))
        print("ok: the drag to %s drew the first reply" % (moved,), flush=True)
        press_ok(box)
        wait_for(lambda: "the window to walk back home %s (it is at %s)" %
                 (home, frame_position(window)), lambda: near(frame_position(window), home, 1), 5)
        never_within("a reply came although the window was at home", lambda: message_box(app),
                     TICK + 0.5)
        print("ok: the window walked back to", frame_position(window), flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
