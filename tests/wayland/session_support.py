"""What the tests in the Wayland sessions of GNOME and Plasma share: the
main window through XWayland and where the compositor puts it, and a drag
by the compositor's own pointer (xdotool's reaches no title bar that the
compositor draws)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

import kwin_windows  # noqa: E402
from desktop_support import (TITLE, application, fail, frame_extents, frame_position,  # noqa: E402
                             screen_size, visible_windows, wait_for)
from kwin_pointer import KWinPointer  # noqa: E402
from pointer_drag import paced_drag  # noqa: E402
from program_windows import frame_rect  # noqa: E402
from remote_pointer import RemotePointer  # noqa: E402

SESSION = os.environ.get("MORVISK_SESSION")


def expect_session():
    if SESSION not in ("gnome", "plasma") or not os.environ.get("WAYLAND_DISPLAY"):
        fail("no GNOME or Plasma session: run inside with-session.sh")


def main_window_on_xwayland(run):
    """Sets run.window (the X window) and run.app once both are up."""
    run.window = wait_for("the main window on XWayland", lambda: visible_windows(TITLE), 20)[0]
    run.app = wait_for("the program on the accessibility bus", application, 20)


def expect_at_the_centre(run):
    """The frame's top-left corner at the centre of the screen (on Plasma as
    KWin itself reports it): sets run.home, run.where() and run.at_home()."""
    width, height = screen_size()
    run.home = (width // 2, height // 2)
    if SESSION == "plasma":
        def where():
            seen = kwin_windows.window(TITLE)
            return seen and (seen["x"], seen["y"])
    else:
        def where():
            return frame_position(run.window)
    run.where = where
    run.at_home = lambda: where() == run.home
    wait_for(lambda: "the frame at the centre of the screen %s (it is at %s)" %
             (run.home, where()), run.at_home, 10)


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


def has_pointer():
    """Whether a pointer can reach the compositor's title bars here; says
    why not where none can."""
    if SESSION == "gnome" or os.environ.get("MORVISK_KWIN_POINTER"):
        return True
    print("note: no pointer can be injected into KWin's title bars: kwin_pointer was not "
          "built (wayland-scanner, libwayland-dev, plasma-wayland-protocols)", flush=True)
    return False


def compositor_pointer():
    """The compositor's own pointer (see has_pointer)."""
    return RemotePointer() if SESSION == "gnome" else KWinPointer()


def pointer_present():
    """The compositor's pointer made once before the program starts, as a
    session's mouse is there before any program: XWayland gives each such
    pointer a device of its own, and Qt's X11 platform, which learns of a
    device added while it runs, keeps it past its end, which the leak
    checker reports."""
    if has_pointer():
        compositor_pointer().close()


def drag(x, y, dx, dy, steps=8):
    """Presses at x, y and drags by dx, dy in steps at a hand's pace (the
    compositor takes a single jump for a click), by the compositor's own
    pointer (see has_pointer)."""
    paced_drag(compositor_pointer(), x, y, dx, dy, steps)
