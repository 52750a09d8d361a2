#!/usr/bin/python3
"""The modal flow of Morvisk against what the window manager and other
clients do to its windows behind its back, in one run:
  - the main window, unmapped with nothing open, comes back home;
  - under the offer, the main window is moved through the window manager's
    own move (as its window menu's "Move" starts it), made full screen,
    maximised, shaded, sticky, "always on top", "below" and sent to another
    desktop: each is undone, leaving no other state behind, the frame back
    exactly at home, and none draws a reply or counts as a move;
  - "show desktop" and minimising the offer leave the offer on screen, as
    minimising leaves a message box and the about box;
  - a message box unmapped or destroyed by another client ends as by its
    close box (each showing centred by its frame);
  - the options, unpacking and about windows, which have no close box, come
    back when another client destroys or unmaps them, as does the offer
    beneath the about box; the run goes on by real clicks;
  - the diagnosis counts no move, and "Выход" ends the run.
Run it inside tests/desktop/with-desktop.sh (1280x1024, any window manager):
outside_actions_test.py PROGRAM
"""
import sys
import time

import pyatspi

from desktop_support import (TITLE, application, expect_exit, fail, find, frame_position, hold_for,
                             home_position, message_box, press, running, screen_size, settles, sh,
                             visible_windows, wait_for)
from program_windows import (HASTE_LINE, TICK, click_button, desktop_of, expect_centred,
                             expect_owner, frame_with, is_shown, may_move, one_window,
                             other_windows, root_cardinal, states_of, window_states)
from window_manager_actions import Answer, ask_state, minimise, send_to_window_manager

MOVE_KEYBOARD = 10  # _NET_WM_MOVERESIZE: what a window menu's "Move" starts


def expect_held_at_home(window, home, what):
    """Back exactly at home, frame and all, in no state, and it stays so."""
    state = lambda: (frame_position(window), states_of(window), is_shown(window))
    settles(lambda: "the main window back at home after %s (it has %s)" % (what, state()),
            lambda: state() == (home, [], True), 5)
    print("ok: %s undone, the frame exactly at home" % what, flush=True)


def expect_back(title, what, owner=None):
    """A window of that title comes back on screen and stays there."""
    window = wait_for(lambda: "%s back on screen (%s)" % (what, window_states(title)),
                      lambda: [w for w in visible_windows(title) if is_shown(w)], 5)[0]
    hold_for("%s on screen" % what, lambda: is_shown(window), 0.5)
    if owner is not None:
        expect_owner(window, owner, what)
    print("ok: %s comes back" % what, flush=True)
    return window


def main():
    with running(sys.argv[1]) as program:
        main_window = one_window(TITLE)
        app = wait_for("the program on the accessibility bus", application, 20)
        width, height = screen_size()
        home = home_position()
        wait_for("the main window at home", lambda: frame_position(main_window) == home, 5)
        main_frame = wait_for("the main window's frame", lambda: frame_with(app, TITLE), 10)

        # Unmapped by another client with nothing open, the main window comes back home.
        sh("xdotool", "windowunmap", main_window)
        wait_for("the main window back on screen", lambda: is_shown(main_window), 5)
        wait_for(lambda: "the main window back at home %s (it is at %s)" %
                 (home, frame_position(main_window)),
                 lambda: frame_position(main_window) == home, 5)
        print("ok: the main window unmapped by another client comes back", flush=True)

        # Message boxes (OK with no name) taken away by another client.
        for showing, take_away in (("first", "windowunmap"), ("second", "windowclose")):
            press(main_frame, "OK")
            wait_for("the message box", lambda: message_box(app), 10)
            box = wait_for("the message box window",
                           lambda: other_windows(TITLE, main_window), 10)[0]
            expect_centred(box, "the message box (%s showing)" % showing)
            if showing == "first":
                minimise(box)
                wait_for("the message box back on screen", lambda: is_shown(box), 5)
                hold_for("the message box on screen", lambda: is_shown(box), 0.3)
                print("ok: a minimised message box comes back", flush=True)
            sh("xdotool", take_away, box)
            wait_for("the message box to end after xdotool %s" % take_away,
                     lambda: message_box(app) is None and not other_windows(TITLE, main_window),
                     5)
            # The main window is let go once the box's loop has ended.
            wait_for("the main window movable again", lambda: may_move(main_window), 5)
            print("ok: xdotool %s ends a message box as its close box does" % take_away,
                  flush=True)

        # The offer.
        name = find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        age = find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
        name.queryEditableText().setTextContents("Андрей")
        age.queryEditableText().setTextContents("35")
        press(main_frame, "OK")
        offer_window = one_window("Zer Izeradov")
        offer = wait_for("the offer", lambda: frame_with(app, "Zer Izeradov"), 10)

        # The window manager's own move, as its window menu starts it; where
        # the window manager refuses it, the pointer moves on the bare desktop.
        sh("xdotool", "mousemove", "5", str(height - 5))
        with Answer(main_window, frame=True) as moved:
            send_to_window_manager(main_window, "_NET_WM_MOVERESIZE",
                                   [5, height - 5, MOVE_KEYBOARD, 0, 1])
            for _ in range(6):
                time.sleep(0.05)
                sh("xdotool", "mousemove_relative", "--", "20", "-20")
            sh("xdotool", "click", "1")
        moved.wait_or_refused()  # refused where the Motif hints are honoured
        expect_held_at_home(main_window, home, "the window manager's move")

        for states in (["fullscreen"], ["maximized_vert", "maximized_horz"], ["shaded"],
                       ["sticky"], ["above"], ["below"]):
            if not ask_state(main_window, "add", states):
                print("ok: (%s refused by the window manager)" % ",".join(states), flush=True)
            expect_held_at_home(main_window, home, ",".join(states))

        # Where the window manager lets clients add a desktop.
        with Answer(main_window, root_properties=["_NET_NUMBER_OF_DESKTOPS"]) as added:
            sh("wmctrl", "-n", "2")
        added.wait_or_refused()
        desktop = desktop_of(main_window)
        if (root_cardinal("_NET_NUMBER_OF_DESKTOPS") or 1) > 1 and desktop is not None:
            with Answer(main_window, properties=["_NET_WM_DESKTOP"]) as sent:
                sh("wmctrl", "-i", "-r", main_window, "-t", str(1 - desktop))
            sent.wait_or_refused()
            wait_for("the main window back on its desktop",
                     lambda: desktop_of(main_window) == desktop, 5)
            expect_held_at_home(main_window, home, "another desktop")
        else:
            print("ok: (one desktop only: no other desktop to send the window to)", flush=True)

        with Answer(main_window, root_properties=["_NET_SHOWING_DESKTOP"]) as shown:
            sh("wmctrl", "-k", "on")
        if not shown.wait_or_refused():  # Fluxbox has no "show desktop"
            print("ok: (\"show desktop\" refused by the window manager)", flush=True)
        wait_for(lambda: "the desktop no longer shown, the offer and main window on screen "
                 "(showing %s; %s; %s)" % (root_cardinal("_NET_SHOWING_DESKTOP"),
                                           window_states("Zer Izeradov"), window_states(TITLE)),
                 lambda: root_cardinal("_NET_SHOWING_DESKTOP") != 1 and is_shown(offer_window) and
                 is_shown(main_window), 5)
        hold_for("the offer on screen", lambda: is_shown(offer_window), 0.5)
        print("ok: \"show desktop\" leaves the offer on screen", flush=True)
        minimise(offer_window)
        wait_for("the offer back on screen", lambda: is_shown(offer_window), 5)
        hold_for("the offer on screen", lambda: is_shown(offer_window), 0.5)
        print("ok: a minimised offer comes back", flush=True)

        # None of it drew a reply over a tick of the return timer.
        hold_for("no reply, the main window at home", lambda: message_box(app) is None and
                 frame_position(main_window) == home, TICK + 0.5)
        print("ok: nothing done by the window manager drew a reply", flush=True)

        # The dialogs without a close box come back.
        press(offer, "Просмотреть")
        options_window = one_window("Параметры")
        expect_centred(options_window, "the options dialog")
        sh("xdotool", "windowclose", options_window)
        options_window = expect_back("Параметры", "the options dialog destroyed by another client",
                                     offer_window)
        sh("xdotool", "windowunmap", options_window)
        options_window = expect_back("Параметры", "the options dialog unmapped by another client",
                                     offer_window)
        expect_centred(options_window, "the options dialog, back")
        options = wait_for("the options", lambda: frame_with(app, "Параметры"), 10)
        click_button(options, "OK")
        unpacking_window = one_window("Распаковка рисунков...")
        sh("xdotool", "windowunmap", unpacking_window)
        expect_back("Распаковка рисунков...", "the unpacking dialog unmapped by another client",
                    offer_window)

        diagnosis = wait_for("the diagnosis", lambda: frame_with(app, "Davoziv 2002"), 15)
        press(diagnosis, "О программе")
        about_window = one_window("О программе")
        expect_centred(about_window, "the about box")
        minimise(about_window)
        wait_for("the about box back on screen", lambda: is_shown(about_window), 5)
        hold_for("the about box on screen", lambda: is_shown(about_window), 0.3)
        print("ok: a minimised about box comes back", flush=True)
        sh("xdotool", "windowclose", about_window)
        about_window = expect_back("О программе", "the about box destroyed by another client",
                                   offer_window)
        sh("xdotool", "windowunmap", offer_window)
        offer_window = expect_back("Davoziv 2002", "the offer beneath the about box, unmapped")
        about = wait_for("the about box", lambda: frame_with(app, "О программе"), 10)
        click_button(about, "OK")
        wait_for("the about box to close", lambda: frame_with(app, "О программе") is None, 5)

        memo = find(diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        text = memo.queryText()
        lines = text.getText(0, text.characterCount).split("\n")
        if HASTE_LINE not in lines:
            fail("the diagnosis counts a move or a click: %r" % lines)
        print("ok: the diagnosis counts no move", flush=True)
        click_button(diagnosis, "Выход")
        expect_exit(program, "\"Выход\"")
        print("ok: \"Выход\" ends the run", flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
