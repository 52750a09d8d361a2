#!/usr/bin/python3
"""Morvisk on a real X desktop with a window manager, seen from outside.

Starts the real program, then checks through the window manager and the
accessibility bus, as a user and a screen reader would see it:
  - the main window's frame sits with its top-left corner at the centre of
    the screen;
  - a window nobody moved draws no reply over two ticks of the return timer;
  - a real title-bar drag draws the first reply, and after OK the window is
    back exactly where it was.
Run it inside tests/desktop/with-desktop.sh (1280x1024): desktop_test.py PROGRAM
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

TITLE = "Morvisk"
FIRST_REPLY = "Не. Мне там было удобнее."
TICK = 3.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def sh(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def wait_for(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def visible_windows(title):
    try:
        out = sh("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title))
    except subprocess.CalledProcessError:
        return []
    return out.split()


def frame_position(window):
    """The top-left corner of the window's frame on the screen."""
    info = sh("xwininfo", "-id", window)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    extents = sh("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    left, _, top, _ = (int(v) for v in re.findall(r"\d+", extents.split("=")[1]))
    return x - left, y - top


def screen_size():
    dims = re.search(r"dimensions:\s+(\d+)x(\d+)", sh("xdpyinfo")).groups()
    return int(dims[0]), int(dims[1])


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == TITLE:
            return app
    return None


def find(node, predicate):
    if predicate(node):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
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


def press_ok(box):
    button = find(box, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK")
    if button is None:
        fail("the message box has no OK button")
    button.queryAction().doAction(0)


def drag_title_bar(window, dx, dy):
    x, y = frame_position(window)
    sh("xdotool", "mousemove", str(x + 60), str(y + 8))
    sh("xdotool", "mousedown", "1")
    steps = 8
    for _ in range(steps):
        time.sleep(0.05)
        sh("xdotool", "mousemove_relative", "--", str(dx // steps), str(dy // steps))
    time.sleep(0.05)
    sh("xdotool", "mouseup", "1")


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
        app = wait_for("the program on the accessibility bus", application, 20)

        width, height = screen_size()
        home = (width // 2, height // 2)
        time.sleep(0.5)
        if frame_position(window) != home:
            fail("frame at %s, expected %s" % (frame_position(window), home))
        print("ok: main window frame at the centre of the screen", home, flush=True)

        time.sleep(2 * TICK + 0.5)
        if message_box(app) is not None or len(visible_windows(TITLE)) != 1:
            fail("an untouched window drew a reply")
        if frame_position(window) != home:
            fail("an untouched window moved")
        print("ok: no reply over two ticks while nobody moved the window", flush=True)

        drag_title_bar(window, 160, 120)
        moved = frame_position(window)
        if moved == home:
            fail("the drag did not move the window")
        box = wait_for("the move-back reply", lambda: message_box(app), 2 * TICK + 2)
        if FIRST_REPLY not in texts_of(box):
            fail("reply shows %r, expected %r" % (texts_of(box), FIRST_REPLY))
        print("ok: the drag drew the first reply", flush=True)

        press_ok(box)
        wait_for("the window to walk back", lambda: frame_position(window) == home, 5)
        time.sleep(0.3)
        if frame_position(window) != home:
            fail("the window did not stay at home after walking back")
        print("ok: the window walked back exactly to", home, flush=True)
    finally:
        program.kill()
        program.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
