#!/usr/bin/python3
"""A message box shows its whole title in openbox's title bar.

openbox draws a title that does not fit with an ellipsis ("M…k"). The title
bar of the main window, wide enough for any title, is the reference: the
message box's title bar, drawn with the same title, icon and buttons, must
hold as many columns of drawn pixels as the main window's does; a cut title
holds fewer. Both are read from the screen while their window is active.
Run it inside tests/desktop/with-desktop.sh: message_title_test.py PROGRAM
"""
import collections
import re
import subprocess
import sys

import pyatspi

from desktop_support import (TITLE, application, fail, find, frame_extents, press, running, sh,
                             visible_windows, wait_for)


def geometry(window):
    info = sh("xwininfo", "-id", window)
    return [int(re.search(pattern + r":\s+(-?\d+)", info).group(1))
            for pattern in ("Absolute upper-left X", "Absolute upper-left Y", "Width")]


def title_bar(window):
    """The pixels of the window's title bar, as columns from left to right."""
    left, right, top, _ = wait_for("the window manager to frame the window",
                                   lambda: frame_extents(window), 10)
    x, y, width = geometry(window)
    width += left + right
    shot = subprocess.run(["import", "-window", "root", "-crop",
                           "%dx%d+%d+%d" % (width, top, x - left, y - top), "+repage", "-depth", "8",
                           "ppm:-"],
                          check=True, capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", shot)
    columns, rows = int(header.group(1)), int(header.group(2))
    pixels = shot[header.end():]
    return [tuple(pixels[3 * (row * columns + column):3 * (row * columns + column) + 3]
                  for row in range(rows)) for column in range(columns)]


def drawn_columns(window):
    """How many columns of the title bar hold anything but its background
    (the title, the icon and the buttons): the background is the same in
    every column of the bar, and the commonest column."""
    columns = title_bar(window)
    background, _ = collections.Counter(columns).most_common(1)[0]
    return sum(1 for column in columns if column != background)


def active_window():
    return sh("xdotool", "getactivewindow").strip()


def main():
    with running(sys.argv[1]):
        app = wait_for("the program on the accessibility bus", application, 20)
        main_window = wait_for("the main window", lambda: visible_windows(TITLE), 10)[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=True)
        whole = drawn_columns(main_window)

        frame = find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME and n.name == TITLE)
        press(frame, "OK")
        box = wait_for("the message box", lambda: [w for w in visible_windows(TITLE)
                                                   if w != main_window], 10)[0]
        wait_for("the message box to be active", lambda: int(active_window()) == int(box), 10)
        shown = drawn_columns(box)
        width = geometry(box)[2]
        # Anti-aliased edges may fall a column apart.
        if abs(shown - whole) > 2:
            fail("the message box, %d pixels wide, draws %d columns of its title bar, the main "
                 "window %d: its title is cut" % (width, shown, whole))
        print("ok: the message box, %d pixels wide, shows its title whole (%d drawn columns, "
              "%d in the main window)" % (width, shown, whole), flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
