"""What the desktop tests share: waiting, the window manager's view of a
window, and the program as the accessibility bus shows it."""
import contextlib
import functools
import json
import os
import re
import subprocess
import time

import pyatspi
from gi.repository import GLib


class Failed(SystemExit):
    """A failed check: it ends the script with status 1, unless a script of
    named checks (named_checks.py) catches it and goes on to the next."""

    def __init__(self):
        super().__init__(1)


def fail(message):
    print("FAIL: " + message, flush=True)
    raise Failed()


@functools.cache
def _expected():
    """The tests' expected texts, as the build writes them from the C++
    header that holds them all (tests/support/expected_texts_json.cpp), so
    that the desktop tests share the one copy."""
    path = os.environ.get("MORVISK_EXPECTED_TEXTS")
    if not path:
        fail("MORVISK_EXPECTED_TEXTS names no file of expected texts")
    with open(path, encoding="utf-8") as texts:
        return json.load(texts)


def expected_text(name):
    """One of the tests' expected texts."""
    text = _expected().get(name)
    if not isinstance(text, str):
        fail("no expected text %s" % name)
    return text


def expected_texts(name):
    """A list of the tests' expected texts."""
    texts = _expected().get(name)
    if not isinstance(texts, list):
        fail("no expected texts %s" % name)
    return texts


TITLE = expected_text("MainCaption")


def sh(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def wait_for(what, probe, timeout):
    """Polls probe() until it gives something true and returns that; what
    names the condition (a function, if it should tell the state at the end)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + (what() if callable(what) else what))


@contextlib.contextmanager
def running(program_path, stderr=None):
    """The program started as a user would start it, with its accessibility
    on; killed at the end of the block if it still runs. Its error output
    goes to the file stderr, if given."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([program_path], env=env, stderr=stderr)
    try:
        yield program
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()


def expect_exit(program, after):
    """Fails unless the program ends, with status 0, within 10 s of `after`."""
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("the program did not end after %s" % after)
    if code != 0:
        fail("the program ended with exit code %d after %s" % (code, after))


def hold_for(what, probe, duration):
    """Fails as soon as probe() turns false within the next `duration` seconds."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not probe():
            fail("no longer true: " + what)
        time.sleep(0.1)


def settles(what, probe, timeout, steady=0.3):
    """Waits until probe() has held true for `steady` seconds on end: a
    window manager may move a window again as its own move ends, and the
    program puts it back again."""
    deadline = time.monotonic() + timeout
    since = None
    while time.monotonic() < deadline:
        if not probe():
            since = None
        elif since is None:
            since = time.monotonic()
        elif time.monotonic() - since >= steady:
            return
        time.sleep(0.05)
    fail("timed out waiting for " + what())


def visible_windows(title):
    try:
        out = sh("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title))
    except subprocess.CalledProcessError:
        return []
    return out.split()


def never_within(what, probe, seconds):
    """Fails as soon as probe() turns true within the given time: for what
    must not happen, such as a reply over two ticks of a timer."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            fail("%s: %s" % (what, value))
        time.sleep(0.1)


def frame_extents(window):
    """The frame's left, right, top and bottom widths, or None until the
    window manager has framed the window."""
    try:
        extents = sh("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    except subprocess.CalledProcessError:
        return None
    widths = [int(v) for v in re.findall(r"\d+", extents.partition("=")[2])]
    return widths if len(widths) == 4 else None


def frame_position(window, timeout=10):
    """The top-left corner of the window's frame on the screen, once the
    window manager has framed it."""
    left, _, top, _ = wait_for("the window manager to frame the window",
                               lambda: frame_extents(window), timeout)
    info = sh("xwininfo", "-id", window)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    return x - left, y - top


def drag_title_bar(window, dx, dy):
    """A real drag of the window by its title bar, past the window's icon."""
    x, y = frame_position(window)
    sh("xdotool", "mousemove", "--sync", str(x + 60), str(y + 8))
    sh("xdotool", "mousedown", "1")
    # In steps, each one waited for until the pointer has moved, as a hand
    # drags: the window manager takes a single jump for a click.
    steps = 8
    for _ in range(steps):
        sh("xdotool", "mousemove_relative", "--sync", "--", str(dx // steps), str(dy // steps))
    sh("xdotool", "mouseup", "1")


def screen_size():
    dims = re.search(r"dimensions:\s+(\d+)x(\d+)", sh("xdpyinfo")).groups()
    return int(dims[0]), int(dims[1])


def qt_round(value):
    """Rounded as Qt rounds (qRound): halves away from zero."""
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def monitors():
    """The monitors as the X server has them, in device pixels: (x, y,
    width, height) each, the primary first."""
    found = []
    for line in sh("xrandr", "--listmonitors").splitlines()[1:]:
        m = re.search(r"\s(\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)", line)
        if m:
            w, h, x, y = (int(v) for v in m.groups())
            found.append((x, y, w, h))
    return found or [(0, 0) + screen_size()]


def device_pixel_ratio(monitor_index=0):
    """The device pixel ratio that Qt gives a monitor on this display: the
    desktop's Xft.dpi over 96 (or a factor of QT_SCREEN_SCALE_FACTORS),
    times QT_SCALE_FACTOR."""
    ratio = 1.0
    per_screen = os.environ.get("QT_SCREEN_SCALE_FACTORS")
    if per_screen:
        factors = re.split(r"[;,]", per_screen)
        if monitor_index < len(factors):
            ratio = float(factors[monitor_index].rpartition("=")[2])
    else:
        dpi = re.search(r"Xft\.dpi:\s*(\d+)", sh("xrdb", "-query"))
        if dpi:
            ratio = int(dpi.group(1)) / 96
    return ratio * float(os.environ.get("QT_SCALE_FACTOR", "1"))


def to_device(x, y, monitor_index=0):
    """A point in Qt's logical pixels on a monitor, in the X server's: where
    Qt 6.4 reports a control's place to the accessibility bus."""
    mx, my, _, _ = monitors()[monitor_index]
    ratio = device_pixel_ratio(monitor_index)
    return mx + qt_round((x - mx) * ratio), my + qt_round((y - my) * ratio)


def home_position(monitor_index=0):
    """Where the main window's frame goes, in device pixels: its top-left
    corner at the centre of its monitor, worked out in Qt's logical pixels
    (the monitor's origin is the same in both) and converted back."""
    x, y, w, h = monitors()[monitor_index]
    ratio = device_pixel_ratio(monitor_index)
    logical_w, logical_h = qt_round(w / ratio), qt_round(h / ratio)
    return x + qt_round((logical_w // 2) * ratio), y + qt_round((logical_h // 2) * ratio)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == TITLE:
            return app
    return None


def find(node, predicate):
    """The first node of the tree under node (itself included) for which
    predicate(node) is true, or None. A node that goes away while it is
    read, as a closing window's do, is taken for absent: the bus then
    answers that it knows no such object."""
    try:
        if predicate(node):
            return node
        count = node.childCount
    except GLib.GError:
        return None
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except GLib.GError:
            continue
        if child is not None:
            found = find(child, predicate)
            if found is not None:
                return found
    return None


def message_box(app):
    return find(app, lambda n: n.getRole() == pyatspi.ROLE_ALERT and
                n.getState().contains(pyatspi.STATE_SHOWING))


def texts_of(node):
    names = []
    if node.getRole() == pyatspi.ROLE_LABEL and node.name:
        names.append(node.name)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            names.extend(texts_of(child))
    return names


def press(node, caption):
    """Presses the push button with this caption inside node."""
    button = find(node, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == caption)
    if button is None:
        fail("no button %r" % caption)
    button.queryAction().doAction(0)


def press_ok(box):
    press(box, "OK")
