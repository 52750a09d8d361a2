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
import sys

import pyatspi

from desktop_support import (TITLE, application, expect_exit, fail, find, frame_position,
                             hold_for, home_position, message_box, press, press_ok, running,
                             visible_windows, wait_for)
from program_windows import (DIAGNOSIS, HASTE_LINE, OFFER, TICK, click_button,
                             drag_uncovered_title_bar, expect_centred, expect_owner, frame_with,
                             is_shown, may_move, one_window, other_windows)
from window_manager_actions import minimise, move_by_client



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
        drag_uncovered_title_bar(main_window, [box_window])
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
        offer_window = one_window(OFFER)
        offer = wait_for("the offer", lambda: frame_with(app, OFFER), 10)
        expect_owner(offer_window, main_window, "the offer")
        wait_for("the window manager told not to move the main window",
                 lambda: not may_move(main_window), 5)
        drag_uncovered_title_bar(main_window, [offer_window])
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

        diagnosis = wait_for("the diagnosis", lambda: frame_with(app, DIAGNOSIS), 15)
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
                     frame_with(app, DIAGNOSIS) is not None, 1)
            press(about, "OK")
            wait_for("the about box to close", lambda: frame_with(app, "О программе") is None, 5)
        print("ok: presses beneath the about box change nothing", flush=True)

        press(diagnosis, "Выход")
        expect_exit(program, "\"Выход\"")
        print("ok: \"Выход\" ends the run", flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
