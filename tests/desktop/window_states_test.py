#!/usr/bin/python3
"""What the window manager can do to the modal windows of Morvisk
themselves, and what a close request does to each, in one run:
  - shading a message box, the offer, the options dialog or the about box
    ends nothing: the windows beneath stay held, and unshaded the window is
    back and drawn (a shaded message box is not answered);
  - "always on top", "below" and "wants attention" on the offer end nothing;
    sent alone to another desktop, it comes back to its owner's;
  - full screen and maximise of a message box or the offer are taken back:
    the frame keeps its designed size and place;
  - WM_DELETE_WINDOW ends a message box and the offer as their close boxes
    do, and is refused by the main window beneath the offer and by the
    options and about dialogs, which have no close box;
  - the offer, closed while maximised, or destroyed by another client,
    reopens centred at its designed size, as the about box does after a
    showing that the window manager maximised;
  - destroying the diagnosis ends the run as its close box would.
Run it inside tests/desktop/with-desktop.sh (1280x1024, any window manager):
window_states_test.py PROGRAM
"""
import subprocess
import sys

import pyatspi

from desktop_support import (TITLE, application, expect_exit, fail, find, frame_position, hold_for,
                             home_position, message_box, press, running, settles, sh, wait_for)
from program_windows import (click_button, desktop_of, expect_centred, frame_rect, frame_with,
                             held, is_shown, may_move, one_window, other_windows, root_cardinal,
                             states_of)
from window_manager_actions import Answer, ask_state, delete_window, destroy_window

OFFER, DIAGNOSIS, OPTIONS, ABOUT = "Zer Izeradov", "Davoziv 2002", "Параметры", "О программе"
SIZE_STATES = {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
               "_NET_WM_STATE_MAXIMIZED_HORZ"}


def painted(window):
    """Drawn, not the black of a window mapped and never painted since."""
    shot = subprocess.run("import -window %s png:- | convert png:- -format '%%[fx:mean]' info:" %
                          window, shell=True, capture_output=True, text=True)
    try:
        return float(shot.stdout) > 0.2
    except ValueError:
        return False


def expect_shading_ends_nothing(window, what, beneath):
    """Shaded, the window stays open above the held windows beneath it;
    unshaded, it is back on screen and drawn."""
    if not ask_state(window, "add", ["shaded"]):
        print("ok: (shading %s refused by the window manager)" % what, flush=True)
        return
    hold_for("%s shaded, the windows beneath it still held" % what, lambda: held(beneath), 1)
    ask_state(window, "remove", ["shaded"])
    wait_for("%s unshaded, back on screen and drawn" % what,
             lambda: is_shown(window) and painted(window), 5)
    print("ok: shading %s ends nothing" % what, flush=True)


def expect_size_kept(window, what, beneath):
    """Full screen and maximise are taken back: the frame as it was."""
    rect = frame_rect(window)
    for states in (["maximized_vert", "maximized_horz"], ["fullscreen"]):
        name = ",".join(states)
        if not ask_state(window, "add", states):
            print("ok: (%s of %s refused by the window manager)" % (name, what), flush=True)
            continue
        state = lambda: (frame_rect(window), SIZE_STATES & set(states_of(window)), held(beneath))
        settles(lambda: "%s back to its frame %s after %s (it has %s)" %
                (what, rect, name, state()), lambda: state() == (rect, set(), True), 5)
        print("ok: %s of %s taken back, the frame as designed" % (name, what), flush=True)


def expect_refused_close(window, what, program):
    delete_window(window)
    hold_for("%s on screen after WM_DELETE_WINDOW" % what,
             lambda: is_shown(window) and program.poll() is None, 1)
    print("ok: WM_DELETE_WINDOW refused by %s" % what, flush=True)


def expect_back_from_other_desktop(window, owner):
    """Sent alone to another desktop, the offer comes back to its owner's."""
    with Answer(window, root_properties=["_NET_NUMBER_OF_DESKTOPS"]) as added:
        sh("wmctrl", "-n", "2")
    added.wait_or_refused()
    desktop = desktop_of(owner)
    if (root_cardinal("_NET_NUMBER_OF_DESKTOPS") or 1) < 2 or desktop is None:
        print("ok: (one desktop only: no other desktop to send the offer to)", flush=True)
        return
    with Answer(window, properties=["_NET_WM_DESKTOP"]) as sent:
        sh("wmctrl", "-i", "-r", window, "-t", str(1 - desktop))
    if not sent.wait_or_refused():
        print("ok: (another desktop for the offer refused by the window manager)", flush=True)
        return
    settles(lambda: "the offer back on its owner's desktop %d (on %s, shown %s)" %
            (desktop, desktop_of(window), is_shown(window)),
            lambda: desktop_of(window) == desktop and is_shown(window) and held([owner]), 5)
    print("ok: the offer sent to another desktop comes back to its owner's", flush=True)


def open_offer(app, main_frame, main_window, designed=None):
    """The offer opened; at its designed place and size (its first
    showing's frame) if that is given."""
    press(main_frame, "OK")
    window = one_window(OFFER)
    offer = wait_for("the offer", lambda: frame_with(app, OFFER), 10)
    wait_for("the main window held", lambda: held([main_window]), 5)
    if designed is not None:
        # The window manager may frame it a moment after mapping.
        wait_for(lambda: "the offer reopened at %s, not at its designed %s" %
                 (frame_rect(window), designed), lambda: frame_rect(window) == designed, 2)
        print("ok: the offer reopens as designed", flush=True)
    return window, offer


def expect_offer_ended(app, main_window, how):
    wait_for("the offer to end as by its close box after %s" % how,
             lambda: frame_with(app, OFFER) is None and may_move(main_window), 5)
    print("ok: %s ends the offer as its close box does" % how, flush=True)


def main():
    with running(sys.argv[1]) as program:
        main_window = one_window(TITLE)
        app = wait_for("the program on the accessibility bus", application, 20)
        home = home_position()
        wait_for("the main window at home", lambda: frame_position(main_window) == home, 5)
        main_frame = wait_for("the main window's frame", lambda: frame_with(app, TITLE), 10)

        # A message box (OK with no name).
        press(main_frame, "OK")
        wait_for("the message box", lambda: message_box(app), 10)
        box = wait_for("the message box window", lambda: other_windows(TITLE, main_window), 10)[0]
        expect_centred(box, "the message box")
        expect_shading_ends_nothing(box, "the message box", [main_window])
        expect_size_kept(box, "the message box", [main_window])
        delete_window(box)
        wait_for("the message box to end after WM_DELETE_WINDOW",
                 lambda: message_box(app) is None and may_move(main_window), 5)
        print("ok: WM_DELETE_WINDOW ends a message box as its close box does", flush=True)

        # The offer, for a 35-year-old with a listed name.
        find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT).queryEditableText() \
            .setTextContents("Андрей")
        find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON).queryEditableText() \
            .setTextContents("35")
        offer_window, offer = open_offer(app, main_frame, main_window)
        designed = frame_rect(offer_window)
        expect_shading_ends_nothing(offer_window, "the offer", [main_window])
        for state in ("above", "below", "demands_attention"):
            if ask_state(offer_window, "add", [state]):
                hold_for("the offer open, %s" % state, lambda: is_shown(offer_window) and
                         held([main_window]), 0.5)
                ask_state(offer_window, "remove", [state])
            print("ok: %s on the offer ends nothing" % state, flush=True)
        expect_size_kept(offer_window, "the offer", [main_window])
        expect_back_from_other_desktop(offer_window, main_window)
        expect_refused_close(main_window, "the main window beneath the offer", program)

        # Closed while maximised, and destroyed: each time it reopens as designed.
        ask_state(offer_window, "add", ["maximized_vert", "maximized_horz"])
        delete_window(offer_window)
        expect_offer_ended(app, main_window, "WM_DELETE_WINDOW")
        offer_window, offer = open_offer(app, main_frame, main_window, designed)
        destroy_window(offer_window)
        expect_offer_ended(app, main_window, "destroying the offer")
        offer_window, offer = open_offer(app, main_frame, main_window, designed)

        press(offer, "Просмотреть")
        options_window = one_window(OPTIONS)
        expect_centred(options_window, "the options dialog")
        expect_shading_ends_nothing(options_window, "the options dialog",
                                    [main_window, offer_window])
        expect_refused_close(options_window, "the options dialog", program)
        click_button(wait_for("the options", lambda: frame_with(app, OPTIONS), 10), "OK")
        diagnosis = wait_for("the diagnosis", lambda: frame_with(app, DIAGNOSIS), 15)

        # The about box: a showing left maximised, then one as designed.
        press(diagnosis, ABOUT)
        about_window = one_window(ABOUT)
        expect_centred(about_window, "the about box (first showing)")
        designed = frame_rect(about_window)[2:]
        ask_state(about_window, "add", ["maximized_vert", "maximized_horz"])
        press(wait_for("the about box", lambda: frame_with(app, ABOUT), 10), "OK")
        wait_for("the about box to close", lambda: frame_with(app, ABOUT) is None, 5)
        press(diagnosis, ABOUT)
        about_window = one_window(ABOUT)
        expect_centred(about_window, "the about box (second showing)")
        if frame_rect(about_window)[2:] != designed:
            fail("the about box reopened at %s, not its designed %s" %
                 (frame_rect(about_window)[2:], designed))
        expect_shading_ends_nothing(about_window, "the about box", [main_window, offer_window])
        expect_refused_close(about_window, "the about box", program)
        click_button(wait_for("the about box", lambda: frame_with(app, ABOUT), 10), "OK")
        wait_for("the about box to close", lambda: frame_with(app, ABOUT) is None, 5)

        destroy_window(offer_window)
        expect_exit(program, "the diagnosis was destroyed")
        print("ok: destroying the diagnosis ends the run as its close box does", flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
