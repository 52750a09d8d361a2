#!/usr/bin/python3
"""Morvisk on Qt's own Wayland platform in KDE Plasma's session, as KWin
shows its window, each idea a named check on one run (named_checks.py), in
this order: KWin centres the window, which a native client cannot do
itself; it shows the icon of the desktop entry that the program names,
looked up on XDG_DATA_DIRS; its close box on the main window is refused
while the offer is open.
Run it inside tests/wayland/with-session.sh plasma:
kwin_native_window_test.py PROGRAM
"""
import os

# First: it puts the desktop tests' support modules on the path.
import session_support
import kwin_windows
import named_checks
from desktop_support import TITLE, application, fail, hold_for, press, screen_size, wait_for
from program_windows import OFFER, fill_in_for_offer, frame_with


def kwin_centres_the_native_window_itself(run):
    run.app = wait_for("the program on the accessibility bus", application, 20)
    run.seen = seen = wait_for("KWin to show the main window",
                               lambda: kwin_windows.window(TITLE), 10)
    width, height = screen_size()
    centred = (abs(seen["x"] + seen["width"] / 2 - width / 2) <= 1 and
               abs(seen["y"] + seen["height"] / 2 - height / 2) <= 1)
    if seen["x11"] or not centred:
        fail("KWin shows the native window as %r" % seen)
    print("ok: KWin centres the native window at %d, %d" % (seen["x"], seen["y"]), flush=True)


def kwin_shows_the_programs_own_icon_from_its_desktop_entry(run):
    seen = run.seen
    if seen["desktopFile"] != "morvisk" or "QIcon(null)" in seen["icon"] or \
            "QIcon(\"morvisk\"" not in seen["icon"]:
        fail("KWin shows the native window without the program's icon: %r (XDG_DATA_DIRS=%s)" %
             (seen, os.environ.get("XDG_DATA_DIRS")))


def kwins_close_box_on_the_main_window_beneath_the_offer_is_refused(run):
    main_frame = wait_for("the main window", lambda: frame_with(run.app, TITLE), 10)
    fill_in_for_offer(main_frame)
    press(main_frame, "OK")
    wait_for("the offer", lambda: frame_with(run.app, OFFER), 10)
    if kwin_windows.close(TITLE) != 1:
        fail("KWin has no one main window to close")
    hold_for("the program running, the offer open, after the main window's close box",
             lambda: run.program.poll() is None and frame_with(run.app, OFFER) is not None, 1.5)


if __name__ == "__main__":
    if session_support.SESSION != "plasma":
        fail("not Plasma's session: run inside with-session.sh plasma")
    os.environ["QT_QPA_PLATFORM"] = "wayland"
    named_checks.main([
        kwin_centres_the_native_window_itself,
        kwin_shows_the_programs_own_icon_from_its_desktop_entry,
        kwins_close_box_on_the_main_window_beneath_the_offer_is_refused,
    ])
