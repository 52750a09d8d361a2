#!/usr/bin/python3
"""Morvisk on a real X desktop with a window manager, seen from outside.

Starts the real program, then checks through the window manager and the
accessibility bus, as a user and a screen reader would see it:
  - the main window's frame sits with its top-left corner at the centre of
    the screen;
  - a window nobody moved draws no reply over two ticks of the return timer;
  - a real title-bar drag draws the first reply, and after OK the window is
    back exactly where it was.
Run it inside tests/desktop/with-desktop.sh (1280x1024): desktop_test.py PROGRAM
"""
import os
import subprocess
import sys
import time

from desktop_support import (TITLE, fail, frame_position, hold_for, message_box, press_ok,
                             screen_size, sh, texts_of, visible_windows, wait_for, application)

FIRST_REPLY = "Не. Мне там было удобнее."
TICK = 3.0


def drag_title_bar(window, dx, dy):
    x, y = frame_position(window)
    sh("xdotool", "mousemove", str(x + 60), str(y + 8))
    sh("xdotool", "mousedown", "1")
    steps = 8
    for _ in range(steps):
        time.sleep(0.05)
        sh("xdotool", "mousemove_relative", "--", str(dx // steps), str(dy // steps))
    time.sleep(0.05)
    sh("xdotool", "mouseup", "1")


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
        app = wait_for("the program on the accessibility bus", application, 20)

        width, height = screen_size()
        home = (width // 2, height // 2)
        wait_for("the frame at %s (it is at %s)" % (home, frame_position(window)),
                 lambda: frame_position(window) == home, 5)
        print("ok: main window frame at the centre of the screen", home, flush=True)

        hold_for("an untouched window at home, no reply",
                 lambda: message_box(app) is None and len(visible_windows(TITLE)) == 1 and
                 frame_position(window) == home, 2 * TICK + 0.5)
        print("ok: no reply over two ticks while nobody moved the window", flush=True)

        drag_title_bar(window, 160, 120)
        moved = frame_position(window)
        if moved == home:
            fail("the drag did not move the window")
        box = wait_for("the move-back reply", lambda: message_box(app), 2 * TICK + 2)
        if FIRST_REPLY not in texts_of(box):
            fail("reply shows %r, expected %r" % (texts_of(box), FIRST_REPLY))
        print("ok: the drag drew the first reply", flush=True)

        press_ok(box)
        wait_for("the window to walk back", lambda: frame_position(window) == home, 5)
        hold_for("the window at home after walking back",
                 lambda: frame_position(window) == home, 0.3)
        print("ok: the window walked back exactly to", home, flush=True)
    finally:
        program.kill()
        program.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
