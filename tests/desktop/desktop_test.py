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
import sys

from desktop_support import (TITLE, application, drag_title_bar, expected_texts, fail,
                             frame_position, home_position, message_box, never_within, press_ok,
                             running, texts_of, visible_windows, wait_for)

FIRST_REPLY = expected_texts("MoveBackReplies")[0]
TICK = 3.0


def main():
    with running(sys.argv[1]):
        window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
        app = wait_for("the program on the accessibility bus", application, 20)

        home = home_position()
        wait_for(lambda: "the frame at the centre of the screen %s (it is at %s)" %
                 (home, frame_position(window)), lambda: frame_position(window) == home, 10)
        print("ok: main window frame at the centre of the screen", home, flush=True)

        # Nothing to wait for: over two ticks of the return timer nothing may happen.
        never_within("an untouched window drew a reply", lambda: message_box(app), 2 * TICK + 0.5)
        if frame_position(window) != home:
            fail("an untouched window moved to %s" % (frame_position(window),))
        print("ok: no reply over two ticks while nobody moved the window", flush=True)

        drag_title_bar(window, 160, 120)
        moved = wait_for("the drag to move the window",
                         lambda: frame_position(window) != home and frame_position(window), 5)
        box = wait_for("the move-back reply", lambda: message_box(app), 2 * TICK + 2)
        if FIRST_REPLY not in texts_of(box):
            fail("reply shows %r, expected %r" % (texts_of(box), FIRST_REPLY))
        print("ok: the drag from %s drew the first reply" % (moved,), flush=True)

        press_ok(box)
        wait_for("the window to walk back", lambda: frame_position(window) == home, 5)
        # Back home, the next tick of the return timer has nothing to answer.
        never_within("the window left home again",
                     lambda: frame_position(window) != home and frame_position(window), TICK + 0.5)
        if message_box(app) is not None:
            fail("a reply came although the window was at home")
        print("ok: the window walked back exactly to", home, flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
