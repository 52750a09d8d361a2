#!/usr/bin/python3
"""Morvisk ends when another X client destroys its main window, as it would
through the close box, rather than live on with nothing to quit it by:
with nothing else open, and with the offer open above it.
Run it inside tests/desktop/with-desktop.sh: lost_window_test.py PROGRAM
"""
import sys

import pyatspi

from desktop_support import (TITLE, application, expect_exit, find, press, running,
                             visible_windows, wait_for)
from window_manager_actions import destroy_window


def open_the_offer():
    app = wait_for("the program on the accessibility bus", application, 20)
    main_frame = wait_for("the main window's frame",
                          lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME and
                                       n.name == TITLE), 10)
    find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT).queryEditableText() \
        .setTextContents("Андрей")
    find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON).queryEditableText() \
        .setTextContents("35")
    press(main_frame, "OK")
    wait_for("the offer", lambda: visible_windows("Zer Izeradov"), 10)


def main():
    for what, before in (("nothing else open", lambda: None), ("the offer open", open_the_offer)):
        with running(sys.argv[1]) as program:
            window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
            before()
            destroy_window(window)
            expect_exit(program, "its main window was destroyed, %s" % what)
            print("ok: the program ends when its main window is destroyed, %s" % what,
                  flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
