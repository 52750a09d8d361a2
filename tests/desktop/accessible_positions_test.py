#!/usr/bin/python3
"""Where a screen reader is told each window and control is, against where
the X server has them.

A screen reader, or a user's pointer aimed by one, finds a control by the
extents the accessibility bus gives: they must be the X server's, in its
pixels, whatever the window manager did to the window's frame after
mapping it and whatever the screen's scale. For each kind of window (the
main window, a message box, the offer, the options, the diagnosis, the
about box), at each showing, the window's extents must be its client area
as `xwininfo` has it (to within a pixel of rounding at a fractional scale),
and its first push button must be told inside that area.
Run it inside tests/desktop/with-desktop.sh (any window manager, any
scale): accessible_positions_test.py PROGRAM
"""
import re
import sys

import pyatspi
from gi.repository import GLib

from desktop_support import (TITLE, application, device_pixel_ratio, expect_exit, expected_text,
                             fail, find, message_box, press, press_ok, running, sh,
                             visible_windows, wait_for)

OFFER_CAPTION = expected_text("OfferCaption")
DIAGNOSIS_CAPTION = expected_text("DiagnosisCaption")
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def client_area(window):
    """The window's client area on the screen, as the X server has it."""
    info = sh("xwininfo", "-id", window)
    return tuple(int(re.search(pattern, info).group(1)) for pattern in (
        r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
        r"Width:\s+(\d+)", r"Height:\s+(\d+)"))


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def showing_window(app, roles, caption=None):
    return unless_gone(lambda: find(app, lambda n: n.getRole() in roles and (
        caption is None or n.name == caption) and n.getState().contains(pyatspi.STATE_SHOWING)))()


def unless_gone(probe):
    """The probe, tried again later where an object it walks past leaves
    the bus while it reads (a window closing or opening)."""
    def read():
        try:
            return probe()
        except GLib.GError:
            return None
    return read


def first_button(node):
    return find(node, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                n.getState().contains(pyatspi.STATE_SHOWING))


def mismatch(told, actual, slack):
    if all(abs(a - b) <= slack for a, b in zip(told, actual)):
        return None
    return "told %s, the X server has %s" % (told, actual)


def expect_in_place(node, window, what):
    """The window's extents are its client area and its first button is
    told inside it, in the X server's pixels."""
    # A fractional scale rounds sizes and places apart by a pixel.
    ratio = device_pixel_ratio()
    slack = 0 if ratio == int(ratio) else 1
    wait_for(lambda: "%s: %s" % (what, mismatch(extents(node), client_area(window), slack)),
             lambda: mismatch(extents(node), client_area(window), slack) is None, 5)
    button = first_button(node)
    if button is None:
        fail("%s has no push button" % what)
    bx, by, bw, bh = extents(button)
    wx, wy, ww, wh = client_area(window)
    if not (wx <= bx and wy <= by and bx + bw <= wx + ww + slack and by + bh <= wy + wh + slack):
        fail("%s: its button %r told at %s, outside the window's %s" %
             (what, button.name, (bx, by, bw, bh), (wx, wy, ww, wh)))
    print("ok: %s and its button %r are where the X server has them" % (what, button.name),
          flush=True)


def other_window(title, known):
    def found():
        others = [w for w in visible_windows(title) if int(w) != int(known)]
        return others[0] if others else None
    return wait_for("a window %r beside the main window" % title, found, 15)


def main():
    with running(sys.argv[1]) as program:
        main_window = wait_for("the main window", lambda: visible_windows(TITLE), 15)[0]
        app = wait_for("the program on the accessibility bus", application, 20)
        main_frame = wait_for("the main window's frame",
                              lambda: showing_window(app, (pyatspi.ROLE_FRAME,), TITLE), 10)
        expect_in_place(main_frame, main_window, "the main window")

        # A message box, twice: every showing is placed anew.
        for showing in ("first", "second"):
            press(main_frame, "OK")
            box = wait_for("the message box", unless_gone(lambda: message_box(app)), 10)
            box_window = other_window(TITLE, main_window)
            expect_in_place(box, box_window, "the message box, %s showing" % showing)
            press_ok(box)
            wait_for("the message box to close",
                     unless_gone(lambda: message_box(app) is None), 10)

        name = find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        age = find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
        name.queryEditableText().setTextContents("Андрей")
        age.queryEditableText().setTextContents("35")
        press(main_frame, "OK")
        offer_window = wait_for("the offer", lambda: visible_windows(OFFER_CAPTION), 15)[0]
        offer = wait_for("the offer on the bus",
                         lambda: showing_window(app, (pyatspi.ROLE_DIALOG,), OFFER_CAPTION), 10)
        expect_in_place(offer, offer_window, "the offer")

        press(offer, "Просмотреть")
        options_window = wait_for("the options", lambda: visible_windows("Параметры"), 15)[0]
        options = wait_for("the options on the bus",
                           lambda: showing_window(app, (pyatspi.ROLE_DIALOG,), "Параметры"), 10)
        expect_in_place(options, options_window, "the options dialog")
        press(options, "OK")

        diagnosis_window = wait_for("the diagnosis",
                                    lambda: visible_windows(DIAGNOSIS_CAPTION), 20)[0]
        diagnosis = wait_for("the diagnosis on the bus", lambda: showing_window(
            app, (pyatspi.ROLE_DIALOG,), DIAGNOSIS_CAPTION), 10)
        expect_in_place(diagnosis, diagnosis_window, "the diagnosis")
        for showing in ("first", "second"):
            press(diagnosis, "О программе")
            about_window = wait_for("the about box", lambda: visible_windows("О программе"),
                                    15)[0]
            about = wait_for("the about box on the bus", lambda: showing_window(
                app, WINDOW_ROLES, "О программе"), 10)
            expect_in_place(about, about_window, "the about box, %s showing" % showing)
            press(about, "OK")
            wait_for("the about box to close", lambda: not visible_windows("О программе"), 5)
        print("ok: at a device pixel ratio of %s every window is told where it is" %
              device_pixel_ratio(), flush=True)
        press(diagnosis, "Выход")
        expect_exit(program, "\"Выход\"")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
