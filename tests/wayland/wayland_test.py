#!/usr/bin/python3
"""Morvisk in a real Wayland session, started and left alone, each idea a
named check on one run (named_checks.py): it comes up on the expected
platform (XWayland when the session offers an X display, else Qt's own
Wayland platform, where a client can neither place its window nor learn
where it is), and says nothing over two ticks of the main window's return
timer: nobody moved the window. The whole run through the accessibility bus
is tests/desktop/screen_reader_test.py, run in the same session.
Run it inside tests/wayland/with-weston.sh: wayland_test.py PROGRAM
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

import pyatspi  # noqa: E402

import named_checks  # noqa: E402
from desktop_support import (TITLE, application, fail, find, message_box, texts_of,  # noqa: E402
                             visible_windows, wait_for)
from program_windows import TICK  # noqa: E402


def main_frame(app):
    return find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME and n.name == TITLE and
                n.getState().contains(pyatspi.STATE_SHOWING))


def the_main_window_comes_up_on_the_sessions_platform(run):
    run.app = wait_for("the program on the accessibility bus", application, 20)
    wait_for("the main window", lambda: main_frame(run.app), 10)
    run.shown = time.monotonic()
    if os.environ.get("DISPLAY"):
        # With an X display in the session the program goes through it.
        wait_for("the main window on XWayland's display", lambda: visible_windows(TITLE), 10)
        print("ok: the main window is on XWayland (%s)" % os.environ["DISPLAY"], flush=True)
    else:
        print("ok: the main window is up on Qt's Wayland platform", flush=True)


def the_untouched_program_says_nothing_over_two_ticks(run):
    # The timer started with the window; watched until two ticks have
    # passed, with margin.
    deadline = run.shown + 2 * TICK + 1.5
    while time.monotonic() < deadline:
        box = message_box(run.app)
        if box is not None:
            fail("the untouched main window replied %r" % texts_of(box))
        if run.program.poll() is not None:
            fail("the program ended by itself with exit code %d" % run.program.returncode)
        time.sleep(0.1)


if __name__ == "__main__":
    if not os.environ.get("WAYLAND_DISPLAY"):
        fail("no Wayland session: run inside with-weston.sh")
    named_checks.main([
        the_main_window_comes_up_on_the_sessions_platform,
        the_untouched_program_says_nothing_over_two_ticks,
    ])
