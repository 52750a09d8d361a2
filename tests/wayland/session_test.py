#!/usr/bin/python3
"""Morvisk in the Wayland session of GNOME (mutter) or KDE Plasma (KWin),
through XWayland, as the program starts there by default and as a user of
that desktop meets it; each idea a named check (named_checks.py) on one run
of the program, in this order. The pointer is the compositor's own: mutter's
remote-desktop pointer, KWin's fake-input one. Run it inside
tests/wayland/with-session.sh:
  session_test.py walks_back PROGRAM   its frame at the centre of the screen
      (on Plasma as KWin itself reports it), silence over two ticks of the
      return timer, a real title-bar drag answered and walked back;
  session_test.py offer_holds PROGRAM  a drag while the offer is open leaves
      the window at home (KWin lets it move, the program puts it back at
      once) and draws no reply, the diagnosis counts no move, and "Выход"
      ends the run.
"""
import sys

# First: it puts the desktop tests' support modules on the path.
import session_support
import named_checks
from desktop_support import (TITLE, expect_exit, expected_text, fail, hold_for, message_box,
                             press, wait_for)
from program_windows import (DIAGNOSIS, OFFER, OPTIONS, TICK,
                             expect_drag_answered_and_walked_back,
                             expect_no_reply_while_untouched, fill_in_for_offer, frame_with,
                             memo_lines, one_window)
from session_support import (drag, expect_at_the_centre, has_pointer, main_window_on_xwayland,
                             title_bar_point)

NO_MOVES_LINE = expected_text("D17")
MOVE_LINES = (expected_text("D15"), expected_text("D16"))


def the_frames_top_left_corner_is_at_the_centre_of_the_screen(run):
    main_window_on_xwayland(run)
    expect_at_the_centre(run)


def an_untouched_window_draws_no_reply(run):
    expect_no_reply_while_untouched(run.app)
    if not run.at_home():
        fail("an untouched window left the centre")


def a_title_bar_drag_draws_the_first_reply_and_the_window_walks_back(run):
    if has_pointer():
        expect_drag_answered_and_walked_back(
            run.app, lambda: drag(*title_bar_point(run.window), 160, 120), run.where,
            run.at_home)


def a_drag_while_the_offer_is_open_leaves_the_window_at_home_without_a_reply(run):
    main_frame = wait_for("the main window", lambda: frame_with(run.app, TITLE), 10)
    fill_in_for_offer(main_frame)
    press(main_frame, "OK")
    run.offer = wait_for("the offer", lambda: frame_with(run.app, OFFER), 10)
    offer_window = one_window(OFFER)
    if not has_pointer():
        return
    drag(*title_bar_point(run.window, [offer_window]), 160, 120)
    # mutter keeps the window in place; KWin lets a drag move it whatever
    # its hints say, and the program puts it back once the drag is over.
    went_along = not run.at_home()
    wait_for("the main window back at home", run.at_home, 5)
    hold_for("the main window at home, no reply",
             lambda: run.at_home() and message_box(run.app) is None, 2 * TICK + 0.5)
    print("ok: the drag %s" % ("moved the window, which went straight back" if went_along
                              else "left the window at home"), flush=True)


def the_diagnosis_counts_no_move(run):
    press(run.offer, "Просмотреть")
    press(wait_for("the options", lambda: frame_with(run.app, OPTIONS), 10), "OK")
    run.diagnosis = wait_for("the diagnosis", lambda: frame_with(run.app, DIAGNOSIS), 15)
    lines = memo_lines(run.diagnosis)
    if NO_MOVES_LINE not in lines or any(line in lines for line in MOVE_LINES):
        fail("the diagnosis counts a move: %r" % lines)


def exit_ends_the_run(run):
    press(run.diagnosis, "Выход")
    expect_exit(run.program, "\"Выход\"")


RUNS = {
    "walks_back": [
        the_frames_top_left_corner_is_at_the_centre_of_the_screen,
        an_untouched_window_draws_no_reply,
        a_title_bar_drag_draws_the_first_reply_and_the_window_walks_back,
    ],
    "offer_holds": [
        the_frames_top_left_corner_is_at_the_centre_of_the_screen,
        a_drag_while_the_offer_is_open_leaves_the_window_at_home_without_a_reply,
        the_diagnosis_counts_no_move,
        exit_ends_the_run,
    ],
}

if __name__ == "__main__":
    session_support.expect_session()
    if len(sys.argv) != 3 or sys.argv[1] not in RUNS:
        fail("usage: session_test.py %s PROGRAM" % "|".join(RUNS))
    session_support.pointer_present()
    named_checks.main(RUNS[sys.argv[1]], sys.argv[2])
