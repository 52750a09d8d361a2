#!/usr/bin/python3
"""Morvisk in a real Wayland session, through the accessibility bus.

First run: the program is started and left alone. It must come up on the
expected platform (XWayland when the session offers an X display, else Qt's
own Wayland platform, where a client can neither place its window nor learn
where it is) and say nothing over two ticks of the main window's return
timer: nobody moved the window. Second run: the whole screen reader walk to
"Выход" (tests/desktop/screen_reader_test.py).
Run it inside tests/wayland/with-weston.sh: wayland_test.py PROGRAM
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

import pyatspi  # noqa: E402

import screen_reader_test  # noqa: E402
from desktop_support import (TITLE, application, fail, find, message_box, texts_of,  # noqa: E402
                             visible_windows, wait_for)

RETURN_TIMER_SECONDS = 3
TICKS = 2


def main_frame(app):
    return find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME and n.name == TITLE and
                n.getState().contains(pyatspi.STATE_SHOWING))


def untouched_run(program_path):
    through_x = bool(os.environ.get("DISPLAY"))
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([program_path], env=env)
    try:
        app = wait_for("the program on the accessibility bus", application, 20)
        wait_for("the main window", lambda: main_frame(app), 10)
        shown = time.monotonic()
        if through_x:
            # With an X display in the session the program goes through it.
            wait_for("the main window on XWayland's display", lambda: visible_windows(TITLE), 10)
            print("ok: the main window is on XWayland (%s)" % os.environ["DISPLAY"], flush=True)
        else:
            print("ok: the main window is up on Qt's Wayland platform", flush=True)

        # The timer started with the window; watch until two ticks have passed
        # with margin.
        deadline = shown + RETURN_TIMER_SECONDS * TICKS + 1.5
        while time.monotonic() < deadline:
            box = message_box(app)
            if box is not None:
                fail("the untouched main window replied %r" % texts_of(box))
            if program.poll() is not None:
                fail("the program ended by itself with exit code %d" % program.returncode)
            time.sleep(0.1)
        print("ok: no reply over %d ticks of the return timer" % TICKS, flush=True)
    finally:
        if program.poll() is None:
            program.terminate()
            try:
                program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()


def main():
    if not os.environ.get("WAYLAND_DISPLAY"):
        fail("no Wayland session: run inside with-weston.sh")
    untouched_run(sys.argv[1])
    screen_reader_test.main()


if __name__ == "__main__":
    main()
