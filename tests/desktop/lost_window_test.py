#!/usr/bin/python3
"""Morvisk ends when another X client destroys its main window, as it would
through the close box, rather than live on with nothing to quit it by.
Run it inside tests/desktop/with-desktop.sh: lost_window_test.py PROGRAM
"""
import ctypes
import sys

from desktop_support import TITLE, expect_exit, fail, running, visible_windows, wait_for


def destroy_window(window):
    """What any other client may do to any window: XDestroyWindow."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display")
    x11.XDestroyWindow(display, int(window))
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


def main():
    with running(sys.argv[1]) as program:
        window = wait_for("the main window", lambda: visible_windows(TITLE), 20)[0]
        destroy_window(window)
        expect_exit(program, "its main window was destroyed")
        print("ok: the program ends when its main window is destroyed", flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
