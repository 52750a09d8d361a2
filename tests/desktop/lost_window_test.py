#!/usr/bin/python3
"""Morvisk ends when another X client destroys its main window, as it would
through the close box, rather than live on with nothing to quit it by; the
case names what is open when it goes:
  nothing_open  the main window alone;
  offer_open    the offer open above it.
Run it inside tests/desktop/with-desktop.sh: lost_window_test.py PROGRAM CASE
"""
import sys

from desktop_support import (TITLE, expect_exit, fail, running, visible_windows, wait_for)
from named_checks import Run
from program_windows import open_offer, start_at_home
from window_manager_actions import destroy_window

CASES = {"nothing_open": ("nothing else open", lambda run: None),
         "offer_open": ("the offer open", lambda run: (start_at_home(run), open_offer(run)))}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        fail("usage: lost_window_test.py PROGRAM %s" % "|".join(CASES))
    what, before = CASES[sys.argv[2]]
    with running(sys.argv[1]) as program:
        run = Run(program)
        before(run)
        destroy_window(wait_for("the main window", lambda: visible_windows(TITLE), 20)[0])
        expect_exit(program, "its main window was destroyed, %s" % what)
    print("ok: the program ends when its main window is destroyed, %s" % what, flush=True)


if __name__ == "__main__":
    main()
