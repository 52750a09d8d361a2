#!/usr/bin/python3
"""Morvisk through XWayland in KDE Plasma's Wayland session at 200 %, where
X clients scale themselves, each idea a named check on one run
(named_checks.py), in this order: the main window its designed size in the
session's logical pixels, twice that in the X server's, so neither half size
nor blurred; its frame's top-left corner at the centre of the screen; no
reply over two ticks of the return timer while nobody moves it; a real drag
through KWin's own pointer draws the first reply, and after OK the window
walks back home, to within one device pixel.
Run it inside tests/wayland/with-session.sh plasma with
MORVISK_SESSION_SCALE=2: hidpi_session_test.py PROGRAM
"""
import re

# First: it puts the desktop tests' support modules on the path.
import session_support
import named_checks
from desktop_support import device_pixel_ratio, fail, home_position, sh, wait_for
from kwin_pointer import KWinPointer
from pointer_drag import paced_drag
from program_windows import expect_drag_answered_and_walked_back, expect_no_reply_while_untouched

# The main window's client area as its layout has it, in logical pixels.
MAIN_CLIENT = (312, 195)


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
    if not session_support.has_pointer():
        fail("no pointer for KWin")
    # A point on the title bar, 20 logical pixels down, past the icon.
    x, y = frame_position(window)
    px, py = round(x / ratio) + 80, round(y / ratio) + 10
    paced_drag(KWinPointer(), px, py, dx, dy, steps)


def the_main_window_is_its_designed_size_at_200_percent(run):
    run.ratio = device_pixel_ratio()
    if run.ratio != 2:
        fail("the session publishes a device pixel ratio of %s to X clients, not 2" % run.ratio)
    session_support.main_window_on_xwayland(run)
    designed = (MAIN_CLIENT[0] * 2, MAIN_CLIENT[1] * 2)
    if client_size(run.window) != designed:
        fail("the main window is %s device pixels, not %s" % (client_size(run.window), designed))


def the_frames_top_left_corner_is_at_the_centre_of_the_screen(run):
    run.home = home_position()
    run.where = lambda: frame_position(run.window)
    run.at_home = lambda: near(run.where(), run.home, 1)
    wait_for(lambda: "the frame at home %s (it is at %s)" % (run.home, run.where()),
             lambda: run.where() == run.home, 10)


def an_untouched_window_draws_no_reply(run):
    expect_no_reply_while_untouched(run.app)


def a_title_bar_drag_draws_the_first_reply_and_the_window_walks_back(run):
    expect_drag_answered_and_walked_back(
        run.app, lambda: drag_title_bar(run.window, run.ratio, 80, 60), run.where, run.at_home)


if __name__ == "__main__":
    named_checks.main([
        the_main_window_is_its_designed_size_at_200_percent,
        the_frames_top_left_corner_is_at_the_centre_of_the_screen,
        an_untouched_window_draws_no_reply,
        a_title_bar_drag_draws_the_first_reply_and_the_window_walks_back,
    ])
