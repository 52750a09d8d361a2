#!/usr/bin/python3
"""The modal flow of Morvisk against a real window manager, with real input.

One run, nothing clicked or moved but what is listed here:
  - a message box is a dialog of the main window, its frame centred; a
    title-bar drag of the main window while it is up neither moves the window
    nor draws a second box;
  - the offer is a dialog of the main window; the main window may not be
    moved while it is open (the window manager is told so), a title-bar drag
    (which KWin lets through all the same) and a move made by another client
    are undone at once, and neither draws a reply over the next two ticks; a
    minimised main window comes back;
  - the options, unpacking and about windows are dialogs of the offer, their
    frames centred; a minimised options dialog comes straight back and takes
    clicks;
  - presses through the accessibility bus on "Просмотреть" under the options
    and on "О программе" under the about box change nothing;
  - the diagnosis holds the line for a user who neither clicked the panel nor
    moved the window, and "Выход" ends the run.
Run it inside tests/desktop/with-desktop.sh (1280x1024, any window manager):
modal_desktop_test.py PROGRAM
"""
import re
import sys
import time

import pyatspi

from desktop_support import (TITLE, application, expect_exit, expected_text, fail, find,
                             frame_extents, frame_position, hold_for, home_position, message_box,
                             monitors, press, press_ok, running, sh, to_device, visible_windows,
                             wait_for)
from window_manager_actions import minimise, move_by_client

TICK = 3.0
HASTE_LINE = expected_text("D17")
OFFER_CAPTION = expected_text("OfferCaption")
DIAGNOSIS_CAPTION = expected_text("DiagnosisCaption")
MOTIF_FUNCTIONS = 1
MOTIF_ALL, MOTIF_MOVE, MOTIF_MINIMISE = 1, 4, 8


def frame_rect(window):
    """The window's frame on the screen: x, y, width, height."""
    info = sh("xwininfo", "-id", window)
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    # A freshly mapped window may not have its extents for a moment.
    left, right, top, bottom = wait_for("the window manager to frame the window",
                                        lambda: frame_extents(window), 10)
    x, y = frame_position(window)
    return x, y, width + left + right, height + top + bottom


def frame_is_centred(window):
    """Within 2 device pixels of the centre of the main window's monitor."""
    x, y, w, h = frame_rect(window)
    mx, my, mw, mh = monitors()[0]
    return abs(x + w / 2 - (mx + mw / 2)) <= 2 and abs(y + h / 2 - (my + mh / 2)) <= 2


def expect_centred(window, what):
    # Where the window manager tells no frame beforehand, the frame is put
    # right as soon as the window is mapped: a moment to settle.
    wait_for(lambda: "%s: frame %s centred on the screen %s" %
             (what, frame_rect(window), monitors()[0]), lambda: frame_is_centred(window), 2)
    print("ok: %s has its frame centred" % what, flush=True)


def transient_for(window):
    out = sh("xprop", "-id", window, "WM_TRANSIENT_FOR")
    found = re.search(r"window id # (0x[0-9a-f]+)", out)
    return int(found.group(1), 16) if found else None


def expect_owner(window, owner, what):
    if transient_for(window) != int(owner):
        fail("%s: WM_TRANSIENT_FOR is %s, expected %s" %
             (what, transient_for(window), hex(int(owner))))
    print("ok: %s is a dialog of its owner" % what, flush=True)


def may_move(window):
    out = sh("xprop", "-id", window, "_MOTIF_WM_HINTS")
    values = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]
    if len(values) < 2 or not values[0] & MOTIF_FUNCTIONS:
        return True
    named = bool(values[1] & MOTIF_MOVE)
    return not named if values[1] & MOTIF_ALL else named


def is_shown(window):
    info = sh("xwininfo", "-id", window)
    return "IsViewable" in info and "Iconic" not in sh("xprop", "-id", window, "WM_STATE")


def one_window(title):
    return wait_for("the window %r" % title, lambda: visible_windows(title), 15)[0]


def other_windows(title, known):
    return [w for w in visible_windows(title) if int(w) != int(known)]


def drag(x, y, dx, dy):
    sh("xdotool", "mousemove", str(x), str(y))
    sh("xdotool", "mousedown", "1")
    steps = 8
    for _ in range(steps):
        time.sleep(0.05)  # a hand's pace: the window manager sees a drag, not a jump
        sh("xdotool", "mousemove_relative", "--", str(dx // steps), str(dy // steps))
    sh("xdotool", "mouseup", "1")


def drag_title_bar(window, covering):
    """Drags the window by a point of its title bar that no other frame covers."""
    x, y, w, _ = frame_rect(window)
    # Past the window's icon, as wide as the title bar is high (that opens
    # the window menu), and short of the buttons at the right end.
    title = frame_extents(window)[2]
    for px in range(x + title + 20, x + w - 70, 10):
        if not any(cx <= px < cx + cw and cy <= y + 8 < cy + ch
                   for cx, cy, cw, ch in (frame_rect(c) for c in covering)):
            drag(px, y + 8, 160, 120)
            return
    fail("the title bar of %s is covered" % window)


# The main window is a frame, the windows shown over it dialogs, the about
# box, texts and a button only, a message.
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def frame_with(app, caption):
    return find(app, lambda n: n.getRole() in WINDOW_ROLES and
                n.name == caption and
                n.getState().contains(pyatspi.STATE_SHOWING))


def click_button(node, caption):
    """A real mouse click in the middle of the button."""
    button = find(node, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == caption)
    if button is None:
        fail("no button %r" % caption)
    extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = to_device(extents.x + extents.width // 2, extents.y + extents.height // 2)
    sh("xdotool", "mousemove", str(x), str(y), "click", "1")


def main():
    with running(sys.argv[1]) as program:
        main_window = one_window(TITLE)
        app = wait_for("the program on the accessibility bus", application, 20)
        home = home_position()
        wait_for("the main window at home", lambda: frame_position(main_window) == home, 5)
        at_home = lambda: frame_position(main_window) == home
        main_frame = wait_for("the main window's frame", lambda: frame_with(app, TITLE), 10)

        # A message box: the OK with no name given.
        press(main_frame, "OK")
        box = wait_for("the message box", lambda: message_box(app), 10)
        box_window = wait_for("the message box window",
                              lambda: other_windows(TITLE, main_window), 10)[0]
        expect_owner(box_window, main_window, "the message box")
        expect_centred(box_window, "the message box")
        wait_for("the window manager told not to move the main window",
                 lambda: not may_move(main_window), 5)
        drag_title_bar(main_window, [box_window])
        hold_for("the main window at home, one box", lambda: at_home() and
                 len(other_windows(TITLE, main_window)) == 1, TICK + 0.5)
        print("ok: a drag under a message box moves nothing and draws no second box", flush=True)
        press_ok(box)
        wait_for("the message box to close", lambda: message_box(app) is None, 10)
        wait_for("the main window movable again", lambda: may_move(main_window), 5)

        # The offer, for a 35-year-old with a listed name.
        name = find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        age = find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
        name.queryEditableText().setTextContents("Андрей")
        age.queryEditableText().setTextContents("35")
        press(main_frame, "OK")
        offer_window = one_window(OFFER_CAPTION)
        offer = wait_for("the offer", lambda: frame_with(app, OFFER_CAPTION), 10)
        expect_owner(offer_window, main_window, "the offer")
        wait_for("the window manager told not to move the main window",
                 lambda: not may_move(main_window), 5)
        drag_title_bar(main_window, [offer_window])
        wait_for("the main window back at home after the drag", at_home, 5)
        hold_for("the main window at home after the drag", at_home, 0.5)
        print("ok: a drag under the offer leaves the main window at home", flush=True)
        # Another client moves it all the same: it goes straight back.
        move_by_client(main_window, 100, 100)
        wait_for("the main window back at home", at_home, 5)
        # Neither drew a reply over the next two ticks of the return timer.
        hold_for("the main window at home, no reply", lambda: at_home() and
                 message_box(app) is None, 2 * TICK + 0.5)
        print("ok: a drag and a move by another client are undone without a reply", flush=True)
        minimise(main_window)
        wait_for("the main window back on screen", lambda: is_shown(main_window), 5)
        hold_for("the main window on screen", lambda: is_shown(main_window), 1)
        print("ok: a minimised main window comes back while the offer is open", flush=True)

        # The options, minimised and back.
        press(offer, "Просмотреть")
        options_window = one_window("Параметры")
        options = wait_for("the options", lambda: frame_with(app, "Параметры"), 10)
        expect_owner(options_window, offer_window, "the options dialog")
        expect_centred(options_window, "the options dialog")
        press(offer, "Просмотреть")  # beneath the options: refused
        hold_for("the options dialog alone", lambda: visible_windows("Параметры") ==
                 [options_window] and not visible_windows("Распаковка рисунков..."), 1)
        minimise(options_window)
        wait_for("the options dialog back on screen", lambda: is_shown(options_window), 5)
        hold_for("the options dialog on screen", lambda: is_shown(options_window), 1)
        print("ok: a minimised options dialog comes back", flush=True)
        if len(visible_windows("Параметры")) != 1:
            fail("a second options dialog opened")
        click_button(options, "OK")
        unpacking_window = one_window("Распаковка рисунков...")
        expect_owner(unpacking_window, offer_window, "the unpacking dialog")
        expect_centred(unpacking_window, "the unpacking dialog")

        diagnosis = wait_for("the diagnosis", lambda: frame_with(app, DIAGNOSIS_CAPTION), 15)
        memo = wait_for("the diagnosis memo",
                        lambda: find(diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT), 5)
        text = memo.queryText()
        lines = text.getText(0, text.characterCount).split("\n")
        if HASTE_LINE not in lines:
            fail("the diagnosis lacks the line for no clicks and no moves: %r" % lines)
        print("ok: the diagnosis counts no move", flush=True)

        # The about box, twice; a press beneath it is refused.
        for showing in ("first", "second"):
            press(diagnosis, "О программе")
            about_window = one_window("О программе")
            about = wait_for("the about box", lambda: frame_with(app, "О программе"), 10)
            expect_owner(about_window, offer_window, "the about box")
            expect_centred(about_window, "the about box (%s showing)" % showing)
            press(diagnosis, "О программе")
            press(diagnosis, "Выход")
            hold_for("one about box, the diagnosis open",
                     lambda: len(visible_windows("О программе")) == 1 and
                     frame_with(app, DIAGNOSIS_CAPTION) is not None, 1)
            press(about, "OK")
            wait_for("the about box to close", lambda: frame_with(app, "О программе") is None, 5)
        print("ok: presses beneath the about box change nothing", flush=True)

        press(diagnosis, "Выход")
        expect_exit(program, "\"Выход\"")
        print("ok: \"Выход\" ends the run", flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
