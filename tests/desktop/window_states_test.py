#!/usr/bin/python3
"""What the window manager can do to the modal windows of Morvisk
themselves, and what a close request does to each, each idea a named check
on one run (named_checks.py), in this order; each check leaves the windows
open that the next one needs.
Run it inside tests/desktop/with-desktop.sh (1280x1024, any window manager):
window_states_test.py PROGRAM
"""
import subprocess

import named_checks
from desktop_support import (TITLE, expect_exit, fail, hold_for, message_box, press, settles, sh,
                             wait_for)
from program_windows import (ABOUT, DIAGNOSIS, OFFER, OPTIONS, click_button, desktop_of,
                             expect_centred, frame_rect, frame_with, held, is_shown, may_move,
                             one_window, open_offer, other_windows, root_cardinal, start_at_home,
                             states_of)
from window_manager_actions import Answer, ask_state, delete_window, destroy_window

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


def reopen_offer(run):
    """The offer opened again, at its designed place and size (its first
    showing's frame)."""
    press(run.main_frame, "OK")
    run.offer_window = one_window(OFFER)
    run.offer = wait_for("the offer", lambda: frame_with(run.app, OFFER), 10)
    wait_for("the main window held", lambda: held([run.main_window]), 5)
    # The window manager may frame it a moment after mapping.
    wait_for(lambda: "the offer reopened at %s, not at its designed %s" %
             (frame_rect(run.offer_window), run.designed_offer),
             lambda: frame_rect(run.offer_window) == run.designed_offer, 2)


def expect_offer_ended(run, how):
    wait_for("the offer to end as by its close box after %s" % how,
             lambda: frame_with(run.app, OFFER) is None and may_move(run.main_window), 5)


def shading_a_message_box_ends_nothing(run):
    start_at_home(run)
    press(run.main_frame, "OK")  # with no name given
    wait_for("the message box", lambda: message_box(run.app), 10)
    run.box = wait_for("the message box window",
                       lambda: other_windows(TITLE, run.main_window), 10)[0]
    expect_centred(run.box, "the message box")
    expect_shading_ends_nothing(run.box, "the message box", [run.main_window])


def full_screen_and_maximise_of_a_message_box_are_taken_back(run):
    expect_size_kept(run.box, "the message box", [run.main_window])


def wm_delete_window_ends_a_message_box_as_its_close_box_does(run):
    delete_window(run.box)
    wait_for("the message box to end after WM_DELETE_WINDOW",
             lambda: message_box(run.app) is None and may_move(run.main_window), 5)


def shading_the_offer_ends_nothing(run):
    open_offer(run)
    wait_for("the main window held", lambda: held([run.main_window]), 5)
    run.designed_offer = frame_rect(run.offer_window)
    expect_shading_ends_nothing(run.offer_window, "the offer", [run.main_window])


def above_below_and_wants_attention_on_the_offer_end_nothing(run):
    for state in ("above", "below", "demands_attention"):
        if ask_state(run.offer_window, "add", [state]):
            hold_for("the offer open, %s" % state, lambda: is_shown(run.offer_window) and
                     held([run.main_window]), 0.5)
            ask_state(run.offer_window, "remove", [state])
        print("ok: %s on the offer ends nothing" % state, flush=True)


def full_screen_and_maximise_of_the_offer_are_taken_back(run):
    expect_size_kept(run.offer_window, "the offer", [run.main_window])


def the_offer_sent_alone_to_another_desktop_comes_back_to_its_owners(run):
    window, owner = run.offer_window, run.main_window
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


def the_main_window_beneath_the_offer_refuses_wm_delete_window(run):
    expect_refused_close(run.main_window, "the main window beneath the offer", run.program)


def the_offer_closed_while_maximised_ends_and_reopens_as_designed(run):
    ask_state(run.offer_window, "add", ["maximized_vert", "maximized_horz"])
    delete_window(run.offer_window)
    expect_offer_ended(run, "WM_DELETE_WINDOW")
    reopen_offer(run)


def the_offer_destroyed_by_another_client_ends_and_reopens_as_designed(run):
    destroy_window(run.offer_window)
    expect_offer_ended(run, "destroying the offer")
    reopen_offer(run)


def shading_the_options_ends_nothing_and_they_refuse_wm_delete_window(run):
    press(run.offer, "Просмотреть")
    options_window = one_window(OPTIONS)
    expect_centred(options_window, "the options dialog")
    expect_shading_ends_nothing(options_window, "the options dialog",
                                [run.main_window, run.offer_window])
    expect_refused_close(options_window, "the options dialog", run.program)
    click_button(wait_for("the options", lambda: frame_with(run.app, OPTIONS), 10), "OK")
    run.diagnosis = wait_for("the diagnosis", lambda: frame_with(run.app, DIAGNOSIS), 15)


def the_about_box_reopens_as_designed_after_a_maximised_showing(run):
    press(run.diagnosis, ABOUT)
    about_window = one_window(ABOUT)
    expect_centred(about_window, "the about box (first showing)")
    designed = frame_rect(about_window)[2:]
    ask_state(about_window, "add", ["maximized_vert", "maximized_horz"])
    press(wait_for("the about box", lambda: frame_with(run.app, ABOUT), 10), "OK")
    wait_for("the about box to close", lambda: frame_with(run.app, ABOUT) is None, 5)
    press(run.diagnosis, ABOUT)
    run.about_window = one_window(ABOUT)
    expect_centred(run.about_window, "the about box (second showing)")
    if frame_rect(run.about_window)[2:] != designed:
        fail("the about box reopened at %s, not its designed %s" %
             (frame_rect(run.about_window)[2:], designed))


def shading_the_about_box_ends_nothing_and_it_refuses_wm_delete_window(run):
    expect_shading_ends_nothing(run.about_window, "the about box",
                                [run.main_window, run.offer_window])
    expect_refused_close(run.about_window, "the about box", run.program)
    click_button(wait_for("the about box", lambda: frame_with(run.app, ABOUT), 10), "OK")
    wait_for("the about box to close", lambda: frame_with(run.app, ABOUT) is None, 5)


def destroying_the_diagnosis_ends_the_run_as_its_close_box_does(run):
    destroy_window(run.offer_window)
    expect_exit(run.program, "the diagnosis was destroyed")


if __name__ == "__main__":
    named_checks.main([
        shading_a_message_box_ends_nothing,
        full_screen_and_maximise_of_a_message_box_are_taken_back,
        wm_delete_window_ends_a_message_box_as_its_close_box_does,
        shading_the_offer_ends_nothing,
        above_below_and_wants_attention_on_the_offer_end_nothing,
        full_screen_and_maximise_of_the_offer_are_taken_back,
        the_offer_sent_alone_to_another_desktop_comes_back_to_its_owners,
        the_main_window_beneath_the_offer_refuses_wm_delete_window,
        the_offer_closed_while_maximised_ends_and_reopens_as_designed,
        the_offer_destroyed_by_another_client_ends_and_reopens_as_designed,
        shading_the_options_ends_nothing_and_they_refuse_wm_delete_window,
        the_about_box_reopens_as_designed_after_a_maximised_showing,
        shading_the_about_box_ends_nothing_and_it_refuses_wm_delete_window,
        destroying_the_diagnosis_ends_the_run_as_its_close_box_does,
    ])
