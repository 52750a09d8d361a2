#!/usr/bin/python3
"""Morvisk on Qt's own Wayland platform in GNOME's session, where mutter
leaves the frame to the client and Qt draws it (its "bradient" frame, with
minimise, maximise and close whatever the window's flags): what the frame's
buttons and title bar do to the program's windows, clicked by mutter's own
pointer. Each idea is a named check on one run (named_checks.py), in this
order. The windows are found by the pointer: the program's WAYLAND_DEBUG
output tells where on which window the pointer is.
Run it inside tests/wayland/with-session.sh gnome:
own_frame_test.py PROGRAM
"""
import os
import tempfile
import time

# First: it puts the desktop tests' support modules on the path.
import session_support
import named_checks
from desktop_support import (TITLE, application, fail, hold_for, message_box, never_within,
                             press, screen_size, wait_for)
from program_windows import OFFER, TICK, fill_in_for_offer, frame_with
from remote_pointer import RemotePointer
from wayland_log import Connection

# Qt's frame (Qt 6.4's bradient decoration): a title bar 30 pixels high,
# borders of 3; from the right, buttons 18 wide with 5 between them, 8 from
# the frame's right edge, centred in the title bar.
TITLE_BAR = 30
BUTTON, SPACING, RIGHT_MARGIN = 18, 5, 8
CLOSE, MAXIMISE, MINIMISE = 0, 1, 2
# The screen is searched at this pitch: less than any window's size.
SEARCH_STEP = 90


def button_point(size, button):
    """Where the button is, in the frame's own pixels."""
    width, _ = size
    right = width - RIGHT_MARGIN - button * (BUTTON + SPACING)
    return right - BUTTON // 2, TITLE_BAR // 2


class Pointer:
    """Mutter's pointer, and the program's word for where it is. One pointer
    for the whole run, made before the program starts: each new one is a
    device added to the seat, for which Qt makes its pointer anew and is
    told of no window beneath it until the pointer leaves it."""

    def __init__(self, connection):
        self.connection = connection
        self.pointer = RemotePointer()

    def over(self, x, y):
        """Moves to x, y and returns where the program says the pointer is,
        once it has heard of the move: nothing is heard of a move that stays
        off the program's windows."""
        before = self.connection.read().pointer_events
        self.pointer.move_to(x, y)
        deadline = time.monotonic() + 0.15
        while time.monotonic() < deadline:
            if self.connection.read().pointer_events > before:
                time.sleep(0.03)  # the rest of the pointer's frame
                break
            time.sleep(0.01)
        return self.connection.read().pointer

    def click(self, x, y):
        seen = self.over(x, y)
        time.sleep(0.1)
        self.pointer.button(True)
        time.sleep(0.05)
        self.pointer.button(False)
        return seen

    def drag(self, x, y, dx, dy, steps=8):
        """At a hand's pace: the compositor takes a single jump for a click."""
        self.over(x, y)
        self.pointer.button(True)
        for step in range(1, steps + 1):
            time.sleep(0.05)
            self.pointer.move_to(x + dx * step // steps, y + dy * step // steps)
        time.sleep(0.1)
        self.pointer.button(False)


def find_window(run, title, timeout=10):
    """The top-left corner of the frame of the newest window of that title
    on the screen (a message box has the main window's), found by sweeping
    the pointer over the screen until it is on that window, and checked once
    mutter has let the window settle (it animates a window that appears,
    during which the pointer's place on it is off)."""
    width, height = screen_size()

    def on_it(seen):
        return seen and seen[0] == title and seen[3] == run.connection.newest(title)

    def sweep():
        for y in range(SEARCH_STEP // 2, height, SEARCH_STEP):
            for x in range(SEARCH_STEP // 2, width, SEARCH_STEP):
                seen = run.pointer.over(x, y)
                if on_it(seen):
                    corner = (round(x - seen[1]), round(y - seen[2]))
                    check = run.pointer.over(corner[0] + 20, corner[1] + 20)
                    if on_it(check) and check[1:3] == (20.0, 20.0):
                        return corner
        return None
    return wait_for("the window %r on the screen" % title, sweep, timeout)


def click_frame_button(run, title, button):
    """Clicks the button on the window's frame; returns the window's size and
    how many requests the program had made before the click."""
    corner = find_window(run, title)
    size = run.connection.read().size_of(title)
    before = len(run.connection.requests)
    bx, by = button_point(size, button)
    seen = run.pointer.click(corner[0] + bx, corner[1] + by)
    if not seen or seen[3] != run.connection.newest(title):
        fail("the button of %r at %s is covered: the pointer is on %r" %
             (title, (bx, by), seen))
    return size, before


def expect_back(run, title, clicked, asked, what):
    """After the click (click_frame_button's answer), the program asked for
    `asked` (so the click reached the button), and the window is on the
    screen again, as big as before."""
    size, before = clicked
    wait_for("the program to ask for %s of %r" % (asked, title),
             lambda: run.connection.read().asked(title, asked, before), 5)
    time.sleep(0.5)  # mutter's animation of a window going away
    corner = find_window(run, title)
    if run.connection.read().size_of(title) != size:
        fail("%s: %r is %s, was %s" % (what, title, run.connection.read().size_of(title), size))
    print("ok: %s: %r back on the screen at %s" % (what, title, corner), flush=True)


def the_main_window_is_found_on_the_screen(run):
    run.app = wait_for("the program on the accessibility bus", application, 20)
    run.main_frame = wait_for("the main window", lambda: frame_with(run.app, TITLE), 10)
    corner = find_window(run, TITLE, 20)
    run.main_size = run.connection.read().size_of(TITLE)
    print("ok: the main window's frame at %s, %s" % (corner, run.main_size), flush=True)


def a_drag_by_qts_title_bar_moves_the_main_window_and_draws_no_reply(run):
    # A Wayland client is not told where its window is: the program cannot
    # walk it back, and must not make up a move it cannot see either.
    x, y = find_window(run, TITLE)
    dx, dy = 120, 80
    run.pointer.drag(x + 60, y + TITLE_BAR // 2, dx, dy)
    moved = find_window(run, TITLE)
    if moved != (x + dx, y + dy):
        fail("the main window dragged from %s by %s is at %s" % ((x, y), (dx, dy), moved))
    never_within("a reply to a move the program cannot see", lambda: message_box(run.app),
                 TICK + 0.5)
    print("ok: dragged to %s, no reply" % (moved,), flush=True)


def minimise_by_qts_frame_brings_the_main_window_back(run):
    clicked = click_frame_button(run, TITLE, MINIMISE)
    expect_back(run, TITLE, clicked, "set_minimized", "minimised by Qt's frame")


def maximise_by_qts_frame_is_taken_back(run):
    clicked = click_frame_button(run, TITLE, MAXIMISE)
    wait_for("the program to ask for the maximise to be undone",
             lambda: run.connection.read().asked(TITLE, "unset_maximized", clicked[1]), 5)
    expect_back(run, TITLE, clicked, "set_maximized", "maximised by Qt's frame")


def minimise_by_qts_frame_ends_a_message_box_as_its_close_box_does(run):
    # A message box's loop would end if it were hidden and shown again: it
    # ends as by its close box, and the main window is the user's again.
    press(run.main_frame, "OK")  # with no name given
    wait_for("the message box", lambda: message_box(run.app), 10)
    time.sleep(0.5)  # mutter's animation of a window coming
    clicked = click_frame_button(run, TITLE, MINIMISE)
    wait_for("the program to ask for set_minimized of the message box",
             lambda: run.connection.read().asked(TITLE, "set_minimized", clicked[1]), 5)
    wait_for("the message box to end", lambda: message_box(run.app) is None, 5)
    corner = find_window(run, TITLE)
    if run.connection.read().size_of(TITLE) != run.main_size:
        fail("the window left is %s, not the main window's %s" %
             (run.connection.size_of(TITLE), run.main_size))
    print("ok: the message box ended, the main window at %s" % (corner,), flush=True)


def the_close_box_of_the_main_window_beneath_the_offer_is_refused(run):
    fill_in_for_offer(run.main_frame)
    press(run.main_frame, "OK")
    wait_for("the offer", lambda: frame_with(run.app, OFFER), 10)
    time.sleep(0.5)  # mutter's animation of a window coming
    click_frame_button(run, TITLE, CLOSE)
    hold_for("the program running, the offer open, after the main window's close box",
             lambda: run.program.poll() is None and frame_with(run.app, OFFER) is not None, 1.5)


def minimise_by_qts_frame_brings_the_offer_back(run):
    clicked = click_frame_button(run, OFFER, MINIMISE)
    expect_back(run, OFFER, clicked, "set_minimized", "minimised by Qt's frame")
    # Still the window to answer: its loop goes on, the main window waits.
    if frame_with(run.app, OFFER) is None or run.program.poll() is not None:
        fail("the offer's loop ended with its minimise")


if __name__ == "__main__":
    if session_support.SESSION != "gnome":
        fail("not GNOME's session: run inside with-session.sh gnome")
    os.environ.update(QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
    # The log is kept where MORVISK_WAYLAND_LOG says, to read after a failure.
    kept = os.environ.get("MORVISK_WAYLAND_LOG")
    with (open(kept, "w") if kept else
          tempfile.NamedTemporaryFile("w", prefix="morvisk-wayland-", suffix=".log")) as log:
        run = named_checks.Run(None)
        run.connection = Connection(log.name)
        run.pointer = Pointer(run.connection)
        checks = [
            the_main_window_is_found_on_the_screen,
            a_drag_by_qts_title_bar_moves_the_main_window_and_draws_no_reply,
            minimise_by_qts_frame_brings_the_main_window_back,
            maximise_by_qts_frame_is_taken_back,
            minimise_by_qts_frame_ends_a_message_box_as_its_close_box_does,
            the_close_box_of_the_main_window_beneath_the_offer_is_refused,
            minimise_by_qts_frame_brings_the_offer_back,
        ]
        named_checks.main(checks, stderr=log, run=run)
