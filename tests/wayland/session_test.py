#!/usr/bin/python3
"""Morvisk in the Wayland session of GNOME (mutter) or KDE Plasma (KWin), as
a user of that desktop meets it. Run it inside tests/wayland/with-session.sh:
  session_test.py xwayland PROGRAM   the program as it starts there by
      default, through XWayland: its frame at the centre of the screen (on
      Plasma as KWin itself reports it), silence over two ticks of the return
      timer, a real title-bar drag answered and walked back; in a second run
      a drag while the offer is open leaves the window at home (KWin lets it
      move, the program puts it back at once) and draws no reply, the
      diagnosis counts no move, and "Выход" ends the run. The pointer is the
      compositor's own: mutter's remote-desktop pointer, KWin's fake-input
      one (xdotool's reaches no title bar the compositor draws).
  session_test.py native PROGRAM   on Qt's own Wayland platform: the whole
      screen reader run to "Выход"; on Plasma also the window as KWin shows
      it: centred by KWin itself, with the program's own icon, found through
      the desktop entry the program names, and its close box refused while
      the offer is open.
"""
import os
import re
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

import kwin_windows  # noqa: E402
import screen_reader_test  # noqa: E402
from desktop_support import (TITLE, application, expect_exit, expected_text,  # noqa: E402
                             expected_texts, fail, find, frame_extents, frame_position, hold_for,
                             message_box, never_within, press, press_ok, running, screen_size,
                             sh, texts_of, visible_windows, wait_for)
from kwin_pointer import KWinPointer  # noqa: E402
from pointer_drag import paced_drag  # noqa: E402
from remote_pointer import RemotePointer  # noqa: E402

SESSION = os.environ.get("MORVISK_SESSION")
TICK = 3.0
FIRST_REPLY = expected_texts("MoveBackReplies")[0]
NO_MOVES_LINE = expected_text("D17")
MOVE_LINES = (expected_text("D15"), expected_text("D16"))


def frame_with(app, caption):
    # The main window is a frame, a window shown modally over it a dialog.
    return find(app, lambda n: n.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG) and
                n.name == caption and
                n.getState().contains(pyatspi.STATE_SHOWING))


def started_at_home():
    """Waits for the main window and checks that its frame sits with its
    top-left corner at the centre of the screen; returns what the checks
    need: the window, the application, home, a test for being at home."""
    window = wait_for("the main window on XWayland", lambda: visible_windows(TITLE), 20)[0]
    app = wait_for("the program on the accessibility bus", application, 20)
    width, height = screen_size()
    home = (width // 2, height // 2)
    if SESSION == "plasma":
        def where():
            seen = kwin_windows.window(TITLE)
            return seen and (seen["x"], seen["y"])
    else:
        def where():
            return frame_position(window)
    wait_for(lambda: "the frame at the centre of the screen %s (it is at %s)" % (home, where()),
             lambda: where() == home, 10)
    print("ok: the main window's frame is at the centre of the screen", home, flush=True)
    return window, app, home, lambda: where() == home


def frame_rect(window):
    """The window's frame on the screen: x, y, width, height."""
    left, right, top, bottom = wait_for("the frame", lambda: frame_extents(window), 5)
    info = sh("xwininfo", "-id", window)
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    x, y = frame_position(window)
    return x, y, width + left + right, height + top + bottom


def title_bar_point(window, covering=()):
    """A point on the title bar that no other frame covers, clear of the
    title bar's buttons at either end."""
    x, y, width, _ = frame_rect(window)
    top = frame_extents(window)[2]
    if top < 10:
        fail("the main window has no title bar (frame extents %s)" % frame_extents(window))
    py = y + top // 2
    for px in range(x + 40, x + width - 80, 10):
        if not any(cx <= px < cx + cw and cy <= py < cy + ch
                   for cx, cy, cw, ch in (frame_rect(c) for c in covering)):
            return px, py
    fail("the title bar of the main window is covered")


def compositor_pointer():
    """The compositor's own pointer, or None where none can be made here."""
    if SESSION == "gnome":
        return RemotePointer()
    if os.environ.get("MORVISK_KWIN_POINTER"):
        return KWinPointer()
    return None


def drag(x, y, dx, dy, steps=8):
    """Presses at x, y and drags by dx, dy in steps at a hand's pace (the
    compositor takes a single jump for a click); False where no pointer can
    reach the compositor's title bars."""
    pointer = compositor_pointer()
    if pointer is None:
        print("note: no pointer can be injected into KWin's title bars: kwin_pointer was not "
              "built (wayland-scanner, libwayland-dev, plasma-wayland-protocols)", flush=True)
        return False
    paced_drag(pointer, x, y, dx, dy, steps)
    return True


def drag_and_walk_back(window, app, home, at_home):
    if not drag(*title_bar_point(window), 160, 120):
        return
    moved = wait_for("the drag to move the window",
                     lambda: frame_position(window) != home and frame_position(window), 5)
    box = wait_for("the move-back reply", lambda: message_box(app), 2 * TICK + 2)
    if FIRST_REPLY not in texts_of(box):
        fail("the reply shows %r, expected %r" % (texts_of(box), FIRST_REPLY))
    print("ok: the drag to %s drew the first reply" % (moved,), flush=True)
    press_ok(box)
    wait_for("the window to walk back", at_home, 5)
    never_within("the window left home again", lambda: not at_home(), TICK + 0.5)
    if message_box(app) is not None:
        fail("a reply came although the window was at home")
    print("ok: the window walked back exactly to", home, flush=True)


def whole_run(program, window, app, at_home):
    """Through the accessibility bus to the diagnosis and "Выход", with a
    real drag of the main window while the offer is open."""
    main_window = wait_for("the main window", lambda: frame_with(app, TITLE), 10)
    find(main_window, lambda n: n.getRole() == pyatspi.ROLE_TEXT) \
        .queryEditableText().setTextContents("Андрей")
    find(main_window, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON) \
        .queryEditableText().setTextContents("35")
    press(main_window, "OK")
    offer = wait_for("the offer", lambda: frame_with(app, "Zer Izeradov"), 10)
    offer_window = wait_for("the offer on XWayland", lambda: visible_windows("Zer Izeradov"), 10)[0]
    if drag(*title_bar_point(window, [offer_window]), 160, 120):
        # mutter keeps the window in place; KWin lets a drag move it whatever
        # its hints say, and the program puts it back once the drag is over.
        went_along = not at_home()
        wait_for("the main window back at home", at_home, 5)
        hold_for("the main window at home, no reply",
                 lambda: at_home() and message_box(app) is None, 2 * TICK + 0.5)
        print("ok: a drag while the offer is open %s, no reply" %
              ("moved the window, which went straight back" if went_along
               else "leaves the window at home"), flush=True)
    press(offer, "Просмотреть")
    options = wait_for("the options", lambda: frame_with(app, "Параметры"), 10)
    press(options, "OK")
    diagnosis = wait_for("the diagnosis", lambda: frame_with(app, "Davoziv 2002"), 15)
    memo = wait_for("the diagnosis memo",
                    lambda: find(diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT), 5)
    text = memo.queryText()
    lines = text.getText(0, text.characterCount).split("\n")
    if NO_MOVES_LINE not in lines or any(line in lines for line in MOVE_LINES):
        fail("the diagnosis counts a move: %r" % lines)
    print("ok: the diagnosis counts no move", flush=True)
    press(diagnosis, "Выход")
    expect_exit(program, "\"Выход\"")
    print("ok: \"Выход\" ends the run", flush=True)


def through_xwayland(program_path):
    with running(program_path):
        window, app, home, at_home = started_at_home()
        never_within("an untouched window drew a reply", lambda: message_box(app), 2 * TICK + 0.5)
        if not at_home():
            fail("an untouched window left the centre")
        print("ok: no reply over two ticks while nobody moved the window", flush=True)
        drag_and_walk_back(window, app, home, at_home)
    with running(program_path) as program:
        window, app, home, at_home = started_at_home()
        whole_run(program, window, app, at_home)


def kwin_shows_icon(program_path):
    """The native window as KWin shows it: centred by KWin, which a native
    client cannot do itself, and with the icon of the desktop entry the
    program names, looked up on XDG_DATA_DIRS."""
    with running(program_path) as program:
        wait_for("the program on the accessibility bus", application, 20)
        seen = wait_for("KWin to show the main window", lambda: kwin_windows.window(TITLE), 10)
        width, height = screen_size()
        centred = (abs(seen["x"] + seen["width"] / 2 - width / 2) <= 1 and
                   abs(seen["y"] + seen["height"] / 2 - height / 2) <= 1)
        if seen["x11"] or not centred:
            fail("KWin shows the native window as %r" % seen)
        print("ok: KWin centres the native window itself at %d, %d" % (seen["x"], seen["y"]),
              flush=True)
        if seen["desktopFile"] != "morvisk" or "QIcon(null)" in seen["icon"] or \
                "QIcon(\"morvisk\"" not in seen["icon"]:
            fail("KWin shows the native window without the program's icon: %r (XDG_DATA_DIRS=%s)" %
                 (seen, os.environ.get("XDG_DATA_DIRS")))
        print("ok: KWin shows the program's own icon, from morvisk.desktop", flush=True)

        # KWin's close box on the main window, with the offer open above it.
        app = application()
        main_frame = wait_for("the main window", lambda: frame_with(app, TITLE), 10)
        find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT).queryEditableText() \
            .setTextContents("Андрей")
        find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON).queryEditableText() \
            .setTextContents("35")
        press(main_frame, "OK")
        wait_for("the offer", lambda: frame_with(app, "Zer Izeradov"), 10)
        if kwin_windows.close(TITLE) != 1:
            fail("KWin has no one main window to close")
        hold_for("the program running, the offer open, after the main window's close box",
                 lambda: program.poll() is None and frame_with(app, "Zer Izeradov") is not None,
                 1.5)
        print("ok: KWin's close box on the blocked main window is refused", flush=True)


def main():
    if SESSION not in ("gnome", "plasma") or not os.environ.get("WAYLAND_DISPLAY"):
        fail("no GNOME or Plasma session: run inside with-session.sh")
    mode, program_path = sys.argv[1], sys.argv[2]
    if mode == "xwayland":
        through_xwayland(program_path)
    elif mode == "native":
        os.environ["QT_QPA_PLATFORM"] = "wayland"
        if SESSION == "plasma":
            kwin_shows_icon(program_path)
        del sys.argv[1]
        screen_reader_test.main()
    else:
        fail("unknown mode %r" % mode)


if __name__ == "__main__":
    main()
