"""The program's windows as the X server, the window manager and the
accessibility bus show them, and the steps that the desktop tests take
through them alike: starting at home, opening the offer."""
import re
import time

import pyatspi

from desktop_support import (TITLE, application, expected_text, expected_texts, fail, find,
                             frame_extents, frame_position, home_position, message_box, monitors,
                             never_within, press, press_ok, sh, texts_of, to_device,
                             visible_windows, wait_for)

OFFER = expected_text("OfferCaption")
DIAGNOSIS = expected_text("DiagnosisCaption")
OPTIONS, UNPACKING, ABOUT = "Параметры", "Распаковка рисунков...", "О программе"
# The main window's return timer.
TICK = 3.0
FIRST_REPLY = expected_texts("MoveBackReplies")[0]
# The diagnosis line for a user who neither clicked the panel nor moved the window.
HASTE_LINE = expected_text("D17")

MOTIF_FUNCTIONS = 1
MOTIF_ALL, MOTIF_MOVE = 1, 4
# What the held main window may not be left with: Fluxbox adds "always on
# top" to full screen.
STATES = ("_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
          "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_SHADED", "_NET_WM_STATE_STICKY",
          "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW")


def frame_rect(window):
    """The window's frame on the screen: x, y, width, height."""
    info = sh("xwininfo", "-id", window)
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    # A freshly mapped window may not have its extents for a moment.
    left, right, top, bottom = wait_for("the window manager to frame the window",
                                        lambda: frame_extents(window), 10)
    x, y = frame_position(window)
    return x, y, width + left + right, height + top + bottom


def frame_is_centred(window):
    """Within 2 device pixels of the centre of the main window's monitor."""
    x, y, w, h = frame_rect(window)
    mx, my, mw, mh = monitors()[0]
    return abs(x + w / 2 - (mx + mw / 2)) <= 2 and abs(y + h / 2 - (my + mh / 2)) <= 2


def expect_centred(window, what):
    # Where the window manager tells no frame beforehand, the frame is put
    # right as soon as the window is mapped: a moment to settle.
    wait_for(lambda: "%s: frame %s centred on the screen %s" %
             (what, frame_rect(window), monitors()[0]), lambda: frame_is_centred(window), 2)
    print("ok: %s has its frame centred" % what, flush=True)


def transient_for(window):
    out = sh("xprop", "-id", window, "WM_TRANSIENT_FOR")
    found = re.search(r"window id # (0x[0-9a-f]+)", out)
    return int(found.group(1), 16) if found else None


def expect_owner(window, owner, what):
    if transient_for(window) != int(owner):
        fail("%s: WM_TRANSIENT_FOR is %s, expected %s" %
             (what, transient_for(window), hex(int(owner))))
    print("ok: %s is a dialog of its owner" % what, flush=True)


def may_move(window):
    """Whether the window's Motif hints let the window manager move it."""
    out = sh("xprop", "-id", window, "_MOTIF_WM_HINTS")
    values = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]
    if len(values) < 2 or not values[0] & MOTIF_FUNCTIONS:
        return True
    named = bool(values[1] & MOTIF_MOVE)
    return not named if values[1] & MOTIF_ALL else named


def held(windows):
    """None of the windows may be moved: each is beneath a modal window."""
    return all(not may_move(w) for w in windows)


def is_shown(window):
    info = sh("xwininfo", "-id", window)
    return "IsViewable" in info and "Iconic" not in sh("xprop", "-id", window, "WM_STATE")


def one_window(title):
    return wait_for("the window %r" % title, lambda: visible_windows(title), 15)[0]


def other_windows(title, known):
    return [w for w in visible_windows(title) if int(w) != int(known)]


def states_of(window):
    """Which of STATES the window manager gives the window."""
    out = sh("xprop", "-id", window, "_NET_WM_STATE")
    return [s for s in STATES if s in out]


def desktop_of(window):
    found = re.search(r"= (\d+)", sh("xprop", "-id", window, "_NET_WM_DESKTOP"))
    return int(found.group(1)) if found else None


def root_cardinal(name):
    found = re.search(r"= (\d+)", sh("xprop", "-root", name))
    return int(found.group(1)) if found else None


def window_states(title):
    """What the X server and the window manager say of the windows of that
    title: for a failure's message."""
    try:
        found = sh("xdotool", "search", "--name", "^%s$" % re.escape(title)).split()
    except Exception:  # no such window at all
        return "no window"
    said = []
    for window in found:
        info = sh("xwininfo", "-id", window)
        state = re.search(r"Map State: (\w+)", info)
        wm_state = sh("xprop", "-id", window, "WM_STATE").split("\n")[1:2]
        said.append("%s %s %s" % (window, state.group(1) if state else "?", wm_state))
    return "; ".join(said)


def drag(x, y, dx, dy):
    sh("xdotool", "mousemove", str(x), str(y))
    sh("xdotool", "mousedown", "1")
    steps = 8
    for _ in range(steps):
        time.sleep(0.05)  # a hand's pace: the window manager sees a drag, not a jump
        sh("xdotool", "mousemove_relative", "--", str(dx // steps), str(dy // steps))
    sh("xdotool", "mouseup", "1")


def drag_uncovered_title_bar(window, covering):
    """Drags the window by a point of its title bar that no other frame covers."""
    x, y, w, _ = frame_rect(window)
    # Past the window's icon, as wide as the title bar is high (that opens
    # the window menu), and short of the buttons at the right end.
    title = frame_extents(window)[2]
    for px in range(x + title + 20, x + w - 70, 10):
        if not any(cx <= px < cx + cw and cy <= y + 8 < cy + ch
                   for cx, cy, cw, ch in (frame_rect(c) for c in covering)):
            drag(px, y + 8, 160, 120)
            return
    fail("the title bar of %s is covered" % window)


# The main window is a frame, the windows shown over it dialogs, the about
# box, texts and a button only, a message.
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def frame_with(app, caption):
    return find(app, lambda n: n.getRole() in WINDOW_ROLES and
                n.name == caption and
                n.getState().contains(pyatspi.STATE_SHOWING))


def click_button(node, caption):
    """A real mouse click in the middle of the button."""
    button = find(node, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == caption)
    if button is None:
        fail("no button %r" % caption)
    extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = to_device(extents.x + extents.width // 2, extents.y + extents.height // 2)
    sh("xdotool", "mousemove", str(x), str(y), "click", "1")


def memo_lines(diagnosis):
    memo = wait_for("the diagnosis memo",
                    lambda: find(diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT), 5)
    text = memo.queryText()
    return text.getText(0, text.characterCount).split("\n")


def start_at_home(run):
    """The program up, its main window at home: sets run.main_window (the X
    window), run.app, run.home, run.main_frame (the main window on the
    accessibility bus) and run.at_home()."""
    run.main_window = one_window(TITLE)
    run.app = wait_for("the program on the accessibility bus", application, 20)
    run.home = home_position()
    run.at_home = lambda: frame_position(run.main_window) == run.home
    wait_for("the main window at home", run.at_home, 5)
    run.main_frame = wait_for("the main window's frame", lambda: frame_with(run.app, TITLE), 10)


def fill_in_for_offer(main_frame):
    """A listed name and an age of 35: the OK then opens the offer."""
    find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT).queryEditableText() \
        .setTextContents("Андрей")
    find(main_frame, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON).queryEditableText() \
        .setTextContents("35")


def open_offer(run):
    """The offer opened from the main window: sets run.offer_window (the X
    window) and run.offer (on the accessibility bus)."""
    fill_in_for_offer(run.main_frame)
    press(run.main_frame, "OK")
    run.offer_window = one_window(OFFER)
    run.offer = wait_for("the offer", lambda: frame_with(run.app, OFFER), 10)


def expect_no_reply_while_untouched(app):
    """Nobody moved the main window: over two ticks of its return timer it
    says nothing."""
    never_within("an untouched window drew a reply", lambda: message_box(app), 2 * TICK + 0.5)


def expect_drag_answered_and_walked_back(app, drag, where, at_home):
    """drag() moves the main window away from home: the first reply comes,
    and after its OK the window walks back home (at_home()) and stays there
    with nothing more to say. where() tells the window's place for messages."""
    drag()
    moved = wait_for("the drag to move the window", lambda: not at_home() and where(), 5)
    box = wait_for("the move-back reply", lambda: message_box(app), 2 * TICK + 2)
    if FIRST_REPLY not in texts_of(box):
        fail("the reply shows %r, expected %r" % (texts_of(box), FIRST_REPLY))
    print("ok: the drag to %s drew the first reply" % (moved,), flush=True)
    press_ok(box)
    wait_for(lambda: "the window to walk back home (it is at %s)" % (where(),), at_home, 5)
    # Back home, the next tick of the return timer has nothing to answer.
    never_within("the window left home again", lambda: not at_home() and where(), TICK + 0.5)
    if message_box(app) is not None:
        fail("a reply came although the window was at home")
    print("ok: the window walked back to", where(), flush=True)
