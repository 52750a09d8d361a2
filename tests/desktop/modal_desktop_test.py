#!/usr/bin/python3
"""The modal flow of Morvisk against a real window manager, with real input,
each idea a named check on one run (named_checks.py), nothing clicked or
moved but what the checks do, in this order. The checks share one run: the
diagnosis at its end counts every drag and move the checks before it made.
Run it inside tests/desktop/with-desktop.sh (1280x1024, any window manager):
modal_desktop_test.py PROGRAM
"""
import named_checks
from desktop_support import (TITLE, expect_exit, fail, hold_for, message_box, press, press_ok,
                             visible_windows, wait_for)
from program_windows import (ABOUT, DIAGNOSIS, HASTE_LINE, OPTIONS, TICK, UNPACKING,
                             click_button, drag_uncovered_title_bar, expect_centred, expect_owner,
                             frame_with, is_shown, may_move, memo_lines, one_window, open_offer,
                             other_windows, start_at_home)
from window_manager_actions import minimise, move_by_client


def a_message_box_is_a_centred_dialog_of_the_main_window(run):
    start_at_home(run)
    press(run.main_frame, "OK")  # with no name given
    run.box = wait_for("the message box", lambda: message_box(run.app), 10)
    run.box_window = wait_for("the message box window",
                              lambda: other_windows(TITLE, run.main_window), 10)[0]
    expect_owner(run.box_window, run.main_window, "the message box")
    expect_centred(run.box_window, "the message box")


def a_drag_under_a_message_box_moves_nothing_and_draws_no_second_box(run):
    wait_for("the window manager told not to move the main window",
             lambda: not may_move(run.main_window), 5)
    drag_uncovered_title_bar(run.main_window, [run.box_window])
    hold_for("the main window at home, one box", lambda: run.at_home() and
             len(other_windows(TITLE, run.main_window)) == 1, TICK + 0.5)


def the_main_window_is_let_go_once_the_box_is_answered(run):
    press_ok(run.box)
    wait_for("the message box to close", lambda: message_box(run.app) is None, 10)
    wait_for("the main window movable again", lambda: may_move(run.main_window), 5)


def the_offer_is_a_dialog_of_the_main_window_and_holds_it(run):
    open_offer(run)
    expect_owner(run.offer_window, run.main_window, "the offer")
    wait_for("the window manager told not to move the main window",
             lambda: not may_move(run.main_window), 5)


def a_drag_under_the_offer_leaves_the_main_window_at_home(run):
    # KWin lets the drag through all the same; the program puts it back.
    drag_uncovered_title_bar(run.main_window, [run.offer_window])
    wait_for("the main window back at home after the drag", run.at_home, 5)
    hold_for("the main window at home after the drag", run.at_home, 0.5)


def a_move_by_another_client_is_undone_and_neither_draws_a_reply(run):
    move_by_client(run.main_window, 100, 100)
    wait_for("the main window back at home", run.at_home, 5)
    # Neither this move nor the drag before drew a reply over the next two
    # ticks of the return timer.
    hold_for("the main window at home, no reply", lambda: run.at_home() and
             message_box(run.app) is None, 2 * TICK + 0.5)


def a_minimised_main_window_comes_back_while_the_offer_is_open(run):
    minimise(run.main_window)
    wait_for("the main window back on screen", lambda: is_shown(run.main_window), 5)
    hold_for("the main window on screen", lambda: is_shown(run.main_window), 1)


def the_options_are_a_centred_dialog_of_the_offer_which_refuses_presses(run):
    press(run.offer, "Просмотреть")
    run.options_window = one_window(OPTIONS)
    run.options = wait_for("the options", lambda: frame_with(run.app, OPTIONS), 10)
    expect_owner(run.options_window, run.offer_window, "the options dialog")
    expect_centred(run.options_window, "the options dialog")
    press(run.offer, "Просмотреть")  # beneath the options: refused
    hold_for("the options dialog alone", lambda: visible_windows(OPTIONS) ==
             [run.options_window] and not visible_windows(UNPACKING), 1)


def a_minimised_options_dialog_comes_back_and_takes_clicks(run):
    minimise(run.options_window)
    wait_for("the options dialog back on screen", lambda: is_shown(run.options_window), 5)
    hold_for("the options dialog on screen", lambda: is_shown(run.options_window), 1)
    if len(visible_windows(OPTIONS)) != 1:
        fail("a second options dialog opened")
    click_button(run.options, "OK")
    run.unpacking_window = one_window(UNPACKING)


def the_unpacking_is_a_centred_dialog_of_the_offer(run):
    expect_owner(run.unpacking_window, run.offer_window, "the unpacking dialog")
    expect_centred(run.unpacking_window, "the unpacking dialog")


def the_diagnosis_counts_no_move(run):
    run.diagnosis = wait_for("the diagnosis", lambda: frame_with(run.app, DIAGNOSIS), 15)
    lines = memo_lines(run.diagnosis)
    if HASTE_LINE not in lines:
        fail("the diagnosis lacks the line for no clicks and no moves: %r" % lines)


def the_about_box_is_a_centred_dialog_of_the_offer_and_refuses_presses_beneath(run):
    for showing in ("first", "second"):
        press(run.diagnosis, ABOUT)
        about_window = one_window(ABOUT)
        about = wait_for("the about box", lambda: frame_with(run.app, ABOUT), 10)
        expect_owner(about_window, run.offer_window, "the about box")
        expect_centred(about_window, "the about box (%s showing)" % showing)
        press(run.diagnosis, ABOUT)
        press(run.diagnosis, "Выход")
        hold_for("one about box, the diagnosis open",
                 lambda: len(visible_windows(ABOUT)) == 1 and
                 frame_with(run.app, DIAGNOSIS) is not None, 1)
        press(about, "OK")
        wait_for("the about box to close", lambda: frame_with(run.app, ABOUT) is None, 5)


def exit_ends_the_run(run):
    press(run.diagnosis, "Выход")
    expect_exit(run.program, "\"Выход\"")


if __name__ == "__main__":
    named_checks.main([
        a_message_box_is_a_centred_dialog_of_the_main_window,
        a_drag_under_a_message_box_moves_nothing_and_draws_no_second_box,
        the_main_window_is_let_go_once_the_box_is_answered,
        the_offer_is_a_dialog_of_the_main_window_and_holds_it,
        a_drag_under_the_offer_leaves_the_main_window_at_home,
        a_move_by_another_client_is_undone_and_neither_draws_a_reply,
        a_minimised_main_window_comes_back_while_the_offer_is_open,
        the_options_are_a_centred_dialog_of_the_offer_which_refuses_presses,
        a_minimised_options_dialog_comes_back_and_takes_clicks,
        the_unpacking_is_a_centred_dialog_of_the_offer,
        the_diagnosis_counts_no_move,
        the_about_box_is_a_centred_dialog_of_the_offer_and_refuses_presses_beneath,
        exit_ends_the_run,
    ])
