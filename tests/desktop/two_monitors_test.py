#!/usr/bin/python3
"""Morvisk on a desktop of two monitors of different scale, seen from outside.

Run inside tests/desktop/with-desktop.sh with two monitors side by side
(-m); the program gets QT_SCREEN_SCALE_FACTORS from the second argument,
giving each monitor a scale of its own. Each idea a named check on one run
(named_checks.py), in this order:
  - the main window's frame has its top-left corner at the centre of the
    primary monitor, worked out in that monitor's logical pixels;
  - nobody moved it: no reply over two ticks of the return timer;
  - a drag onto the other monitor draws the first reply, its box centred on
    the monitor the main window is on, and after OK the window walks back
    home across the monitors, to within one device pixel.
Usage: two_monitors_test.py PROGRAM SCALES   (SCALES as "A=1;B=2")
"""
import os
import sys

import named_checks
from desktop_support import (TITLE, application, drag_title_bar, fail, frame_extents,
                             frame_position, home_position, message_box, monitors, never_within,
                             press_ok, sh, texts_of, visible_windows, wait_for)
from program_windows import FIRST_REPLY, TICK, expect_no_reply_while_untouched


def monitor_of(x, y):
    """The index of the monitor that holds the point, in device pixels."""
    for i, (mx, my, mw, mh) in enumerate(monitors()):
        if mx <= x < mx + mw and my <= y < my + mh:
            return i
    return None


def frame_centre(window):
    left, right, top, bottom = frame_extents(window)
    x, y = frame_position(window)
    info = sh("xwininfo", "-id", window)
    width = int(info.split("Width:")[1].split()[0]) + left + right
    height = int(info.split("Height:")[1].split()[0]) + top + bottom
    return x + width / 2, y + height / 2


def near(a, b, pixels):
    return abs(a[0] - b[0]) <= pixels and abs(a[1] - b[1]) <= pixels


def the_frames_top_left_corner_is_at_the_centre_of_its_monitor(run):
    run.window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
    run.app = wait_for("the program on the accessibility bus", application, 20)
    run.home = home_position(0)
    wait_for(lambda: "the frame at home %s (it is at %s)" % (run.home, frame_position(run.window)),
             lambda: frame_position(run.window) == run.home, 10)


def an_untouched_window_draws_no_reply(run):
    expect_no_reply_while_untouched(run.app)


def a_drag_onto_the_other_monitor_draws_the_first_reply_centred_there(run):
    window = run.window
    other_x = monitors()[1][0] + monitors()[1][2] // 2
    drag_title_bar(window, other_x - run.home[0], 0)
    wait_for(lambda: "the drag to take the window onto the other monitor (it is at %s)" %
             (frame_position(window),),
             lambda: monitor_of(*frame_centre(window)) == 1, 5)
    run.box = wait_for("the move-back reply", lambda: message_box(run.app), 2 * TICK + 2)
    if FIRST_REPLY not in texts_of(run.box):
        fail("reply shows %r, expected %r" % (texts_of(run.box), FIRST_REPLY))
    box_window = wait_for("the reply's window", lambda: [
        w for w in visible_windows(TITLE) if w != window], 5)[0]
    mx, my, mw, mh = monitors()[monitor_of(*frame_centre(window))]
    wait_for(lambda: "the reply centred on the main window's monitor (%s, its frame's centre "
             "at %s)" % (monitors(), frame_centre(box_window)),
             lambda: near(frame_centre(box_window), (mx + mw / 2, my + mh / 2), 2), 3)


def after_its_ok_the_window_walks_back_home_across_the_monitors(run):
    press_ok(run.box)
    wait_for(lambda: "the window to walk back home %s (it is at %s)" %
             (run.home, frame_position(run.window)),
             lambda: near(frame_position(run.window), run.home, 1), 5)
    never_within("a reply came although the window was at home", lambda: message_box(run.app),
                 TICK + 0.5)


if __name__ == "__main__":
    if len(monitors()) != 2:
        fail("needs a desktop of two monitors, it has %s" % (monitors(),))
    os.environ["QT_SCREEN_SCALE_FACTORS"] = sys.argv[2]
    named_checks.main([
        the_frames_top_left_corner_is_at_the_centre_of_its_monitor,
        an_untouched_window_draws_no_reply,
        a_drag_onto_the_other_monitor_draws_the_first_reply_centred_there,
        after_its_ok_the_window_walks_back_home_across_the_monitors,
    ])
