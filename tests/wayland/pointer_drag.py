"""A drag by a compositor's own pointer (KWinPointer or RemotePointer), at
a hand's pace: the compositor takes a single jump for a click."""
import time


def paced_drag(pointer, x, y, dx, dy, steps=8):
    """Presses at x, y, drags by dx, dy in steps and lets go; closes the
    pointer."""
    try:
        pointer.move_to(x, y)
        time.sleep(0.1)
        pointer.button(True)
        for step in range(1, steps + 1):
            time.sleep(0.05)
            pointer.move_to(x + dx * step // steps, y + dy * step // steps)
        time.sleep(0.1)
        pointer.button(False)
    finally:
        pointer.close()
