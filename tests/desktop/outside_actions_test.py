#!/usr/bin/python3
"""The modal flow of Morvisk against what the window manager and other
clients do to its windows behind its back, each idea a named check on one
run (named_checks.py), in this order. The checks share one run: the
diagnosis at its end counts whatever the checks before it made count as a
move.
Run it inside tests/desktop/with-desktop.sh (1280x1024, any window manager):
outside_actions_test.py PROGRAM
"""
import time

import named_checks
from desktop_support import (TITLE, expect_exit, fail, frame_position, hold_for, message_box,
                             press, screen_size, settles, sh, visible_windows, wait_for)
from program_windows import (ABOUT, DIAGNOSIS, HASTE_LINE, OFFER, OPTIONS, TICK, UNPACKING,
                             click_button, desktop_of, expect_centred, expect_owner, frame_with,
                             is_shown, may_move, memo_lines, one_window, open_offer,
                             other_windows, root_cardinal, start_at_home, states_of,
                             window_states)
from window_manager_actions import Answer, ask_state, minimise, send_to_window_manager

MOVE_KEYBOARD = 10  # _NET_WM_MOVERESIZE: what a window menu's "Move" starts


def expect_held_at_home(run, what):
    """Back exactly at home, frame and all, in no state, and it stays so."""
    window = run.main_window
    state = lambda: (frame_position(window), states_of(window), is_shown(window))
    settles(lambda: "the main window back at home after %s (it has %s)" % (what, state()),
            lambda: state() == (run.home, [], True), 5)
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


def the_main_window_unmapped_with_nothing_open_comes_back_home(run):
    start_at_home(run)
    sh("xdotool", "windowunmap", run.main_window)
    wait_for("the main window back on screen", lambda: is_shown(run.main_window), 5)
    wait_for(lambda: "the main window back at home %s (it is at %s)" %
             (run.home, frame_position(run.main_window)), run.at_home, 5)


def show_message_box(run, showing):
    press(run.main_frame, "OK")  # with no name given
    wait_for("the message box", lambda: message_box(run.app), 10)
    box = wait_for("the message box window",
                   lambda: other_windows(TITLE, run.main_window), 10)[0]
    expect_centred(box, "the message box (%s showing)" % showing)
    return box


def expect_box_ended(run, how):
    wait_for("the message box to end after %s" % how,
             lambda: message_box(run.app) is None and not other_windows(TITLE, run.main_window),
             5)
    # The main window is let go once the box's loop has ended.
    wait_for("the main window movable again", lambda: may_move(run.main_window), 5)


def a_minimised_message_box_comes_back_and_unmapped_ends_as_by_its_close_box(run):
    box = show_message_box(run, "first")
    minimise(box)
    wait_for("the message box back on screen", lambda: is_shown(box), 5)
    hold_for("the message box on screen", lambda: is_shown(box), 0.3)
    sh("xdotool", "windowunmap", box)
    expect_box_ended(run, "xdotool windowunmap")


def a_message_box_destroyed_by_another_client_ends_as_by_its_close_box(run):
    box = show_message_box(run, "second")
    sh("xdotool", "windowclose", box)
    expect_box_ended(run, "xdotool windowclose")


def the_window_managers_own_move_of_the_held_main_window_is_undone(run):
    open_offer(run)
    # As its window menu starts it; where the window manager refuses it,
    # the pointer moves on the bare desktop.
    _, height = screen_size()
    sh("xdotool", "mousemove", "5", str(height - 5))
    with Answer(run.main_window, frame=True) as moved:
        send_to_window_manager(run.main_window, "_NET_WM_MOVERESIZE",
                               [5, height - 5, MOVE_KEYBOARD, 0, 1])
        for _ in range(6):
            time.sleep(0.05)
            sh("xdotool", "mousemove_relative", "--", "20", "-20")
        sh("xdotool", "click", "1")
    moved.wait_or_refused()  # refused where the Motif hints are honoured
    expect_held_at_home(run, "the window manager's move")


def each_state_given_the_held_main_window_is_undone(run):
    for states in (["fullscreen"], ["maximized_vert", "maximized_horz"], ["shaded"],
                   ["sticky"], ["above"], ["below"]):
        if not ask_state(run.main_window, "add", states):
            print("ok: (%s refused by the window manager)" % ",".join(states), flush=True)
        expect_held_at_home(run, ",".join(states))


def the_held_main_window_sent_to_another_desktop_comes_back(run):
    # Where the window manager lets clients add a desktop.
    with Answer(run.main_window, root_properties=["_NET_NUMBER_OF_DESKTOPS"]) as added:
        sh("wmctrl", "-n", "2")
    added.wait_or_refused()
    desktop = desktop_of(run.main_window)
    if (root_cardinal("_NET_NUMBER_OF_DESKTOPS") or 1) < 2 or desktop is None:
        print("ok: (one desktop only: no other desktop to send the window to)", flush=True)
        return
    with Answer(run.main_window, properties=["_NET_WM_DESKTOP"]) as sent:
        sh("wmctrl", "-i", "-r", run.main_window, "-t", str(1 - desktop))
    sent.wait_or_refused()
    wait_for("the main window back on its desktop",
             lambda: desktop_of(run.main_window) == desktop, 5)
    expect_held_at_home(run, "another desktop")


def show_desktop_leaves_the_offer_on_screen(run):
    with Answer(run.main_window, root_properties=["_NET_SHOWING_DESKTOP"]) as shown:
        sh("wmctrl", "-k", "on")
    if not shown.wait_or_refused():  # Fluxbox has no "show desktop"
        print("ok: (\"show desktop\" refused by the window manager)", flush=True)
    wait_for(lambda: "the desktop no longer shown, the offer and main window on screen "
             "(showing %s; %s; %s)" % (root_cardinal("_NET_SHOWING_DESKTOP"),
                                       window_states(OFFER), window_states(TITLE)),
             lambda: root_cardinal("_NET_SHOWING_DESKTOP") != 1 and
             is_shown(run.offer_window) and is_shown(run.main_window), 5)
    hold_for("the offer on screen", lambda: is_shown(run.offer_window), 0.5)


def a_minimised_offer_comes_back(run):
    minimise(run.offer_window)
    wait_for("the offer back on screen", lambda: is_shown(run.offer_window), 5)
    hold_for("the offer on screen", lambda: is_shown(run.offer_window), 0.5)


def nothing_the_window_manager_did_draws_a_reply(run):
    hold_for("no reply, the main window at home", lambda: message_box(run.app) is None and
             run.at_home(), TICK + 0.5)


def the_options_destroyed_or_unmapped_by_another_client_come_back(run):
    press(run.offer, "Просмотреть")
    window = one_window(OPTIONS)
    expect_centred(window, "the options dialog")
    sh("xdotool", "windowclose", window)
    window = expect_back(OPTIONS, "the options dialog destroyed by another client",
                         run.offer_window)
    sh("xdotool", "windowunmap", window)
    window = expect_back(OPTIONS, "the options dialog unmapped by another client",
                         run.offer_window)
    expect_centred(window, "the options dialog, back")


def the_unpacking_unmapped_by_another_client_comes_back(run):
    options = wait_for("the options", lambda: frame_with(run.app, OPTIONS), 10)
    click_button(options, "OK")
    window = one_window(UNPACKING)
    sh("xdotool", "windowunmap", window)
    expect_back(UNPACKING, "the unpacking dialog unmapped by another client", run.offer_window)


def a_minimised_about_box_comes_back(run):
    run.diagnosis = wait_for("the diagnosis", lambda: frame_with(run.app, DIAGNOSIS), 15)
    press(run.diagnosis, ABOUT)
    run.about_window = one_window(ABOUT)
    expect_centred(run.about_window, "the about box")
    minimise(run.about_window)
    wait_for("the about box back on screen", lambda: is_shown(run.about_window), 5)
    hold_for("the about box on screen", lambda: is_shown(run.about_window), 0.3)


def the_about_box_and_the_offer_beneath_it_come_back_from_another_client(run):
    sh("xdotool", "windowclose", run.about_window)
    expect_back(ABOUT, "the about box destroyed by another client", run.offer_window)
    sh("xdotool", "windowunmap", run.offer_window)
    expect_back(DIAGNOSIS, "the offer beneath the about box, unmapped")
    about = wait_for("the about box", lambda: frame_with(run.app, ABOUT), 10)
    click_button(about, "OK")
    wait_for("the about box to close", lambda: frame_with(run.app, ABOUT) is None, 5)


def the_diagnosis_counts_no_move(run):
    lines = memo_lines(run.diagnosis)
    if HASTE_LINE not in lines:
        fail("the diagnosis counts a move or a click: %r" % lines)


def exit_ends_the_run(run):
    click_button(run.diagnosis, "Выход")
    expect_exit(run.program, "\"Выход\"")


if __name__ == "__main__":
    named_checks.main([
        the_main_window_unmapped_with_nothing_open_comes_back_home,
        a_minimised_message_box_comes_back_and_unmapped_ends_as_by_its_close_box,
        a_message_box_destroyed_by_another_client_ends_as_by_its_close_box,
        the_window_managers_own_move_of_the_held_main_window_is_undone,
        each_state_given_the_held_main_window_is_undone,
        the_held_main_window_sent_to_another_desktop_comes_back,
        show_desktop_leaves_the_offer_on_screen,
        a_minimised_offer_comes_back,
        nothing_the_window_manager_did_draws_a_reply,
        the_options_destroyed_or_unmapped_by_another_client_come_back,
        the_unpacking_unmapped_by_another_client_comes_back,
        a_minimised_about_box_comes_back,
        the_about_box_and_the_offer_beneath_it_come_back_from_another_client,
        the_diagnosis_counts_no_move,
        exit_ends_the_run,
    ])
