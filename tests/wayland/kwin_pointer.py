"""A real pointer in KDE Plasma's Wayland session, through KWin's fake-input
protocol (the kwin_pointer helper built beside the tests, named by
MORVISK_KWIN_POINTER). Same calls as remote_pointer.RemotePointer."""
import os
import subprocess

FAR = 100000  # further than any screen: the pointer stops at its corner


class KWinPointer:
    def __init__(self):
        self.helper = subprocess.Popen([os.environ["MORVISK_KWIN_POINTER"]], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
        # Nothing tells where the pointer is: start from the top-left corner.
        self._send("move %d %d" % (-FAR, -FAR))
        self.x, self.y = 0, 0

    def _send(self, command):
        self.helper.stdin.write(command + "\n")
        self.helper.stdin.flush()
        if self.helper.stdout.readline().strip() != "ok":
            raise RuntimeError("kwin_pointer did not take %r (exit code %s)" %
                               (command, self.helper.poll()))

    def move_to(self, x, y):
        self._send("move %d %d" % (x - self.x, y - self.y))
        self.x, self.y = x, y

    def button(self, pressed):
        self._send("down" if pressed else "up")

    def close(self):
        self.helper.stdin.close()
        self.helper.wait(timeout=5)
