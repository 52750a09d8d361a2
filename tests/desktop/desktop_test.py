#!/usr/bin/python3
"""Morvisk on a real X desktop with a window manager, seen from outside as a
user and a screen reader would see it, each idea a named check on one run
(named_checks.py), in this order.
Run it inside tests/desktop/with-desktop.sh (1280x1024): desktop_test.py PROGRAM
"""
import named_checks
from desktop_support import (TITLE, application, drag_title_bar, fail, frame_position,
                             home_position, visible_windows, wait_for)
from program_windows import expect_drag_answered_and_walked_back, expect_no_reply_while_untouched


def the_frames_top_left_corner_is_at_the_centre_of_the_screen(run):
    run.window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
    run.app = wait_for("the program on the accessibility bus", application, 20)
    run.home = home_position()
    run.where = lambda: frame_position(run.window)
    run.at_home = lambda: run.where() == run.home
    wait_for(lambda: "the frame at the centre of the screen %s (it is at %s)" %
             (run.home, run.where()), run.at_home, 10)


def an_untouched_window_draws_no_reply(run):
    expect_no_reply_while_untouched(run.app)
    if not run.at_home():
        fail("an untouched window moved to %s" % (run.where(),))


def a_title_bar_drag_draws_the_first_reply_and_the_window_walks_back(run):
    expect_drag_answered_and_walked_back(run.app, lambda: drag_title_bar(run.window, 160, 120),
                                         run.where, run.at_home)


if __name__ == "__main__":
    named_checks.main([
        the_frames_top_left_corner_is_at_the_centre_of_the_screen,
        an_untouched_window_draws_no_reply,
        a_title_bar_drag_draws_the_first_reply_and_the_window_walks_back,
    ])
