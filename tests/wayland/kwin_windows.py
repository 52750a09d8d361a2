"""The windows as KWin itself sees them, through its scripting interface
(org.kde.kwin.Scripting): a script is loaded into the running compositor,
prints each window's caption, frame, desktop entry and icon (as Qt
describes it), and is unloaded. KWin
writes what scripts print to its log (with-session.sh turns that on)."""
import json
import os
import subprocess
import tempfile
import time
import uuid

SCRIPT = """
var found = [];
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
    var w = windows[i];
    var frame = w.frameGeometry;
    found.push({caption: w.caption, x: frame.x, y: frame.y, width: frame.width,
                height: frame.height, desktopFile: w.desktopFileName,
                resourceClass: String(w.resourceClass), x11: w.windowId > 0,
                icon: String(w.icon)});
}
print("%(marker)s " + JSON.stringify(found));
"""


CLOSE_SCRIPT = """
var windows = workspace.clientList();
var closed = 0;
for (var i = 0; i < windows.length; ++i) {
    if (windows[i].caption == %(caption)s) {
        windows[i].closeWindow();
        ++closed;
    }
}
print("%(marker)s " + JSON.stringify(closed));
"""


def _dbus(*args):
    return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin"] +
                          list(args), check=True, capture_output=True, text=True).stdout


def windows():
    """KWin's list of its client windows, each a dict (see SCRIPT)."""
    return _run(SCRIPT, {})


def close(caption):
    """Asks each window of this caption to close, as KWin's close box on its
    frame does; returns how many there were."""
    return _run(CLOSE_SCRIPT, {"caption": json.dumps(caption)})


def _run(body, values):
    """Runs a script in KWin and returns what it printed after its marker."""
    marker = "morvisk-windows-" + uuid.uuid4().hex
    log = os.environ["MORVISK_COMPOSITOR_LOG"]
    with tempfile.NamedTemporaryFile("w", suffix=".js", dir=os.environ["XDG_RUNTIME_DIR"],
                                     delete=False) as script:
        script.write(body % dict(values, marker=marker))
    try:
        reply = _dbus("/Scripting", "org.kde.kwin.Scripting.loadScript",
                      "string:" + script.name, "string:" + marker)
        _dbus("/Scripting", "org.kde.kwin.Scripting.start")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            with open(log, encoding="utf-8", errors="replace") as lines:
                for line in lines:
                    # A line that KWin is still writing has no end yet.
                    if marker + " " in line and line.endswith("\n"):
                        return json.loads(line.split(marker + " ", 1)[1])
            time.sleep(0.05)
        raise RuntimeError("KWin's script printed nothing to %s" % log)
    finally:
        _dbus("/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + marker)
        os.unlink(script.name)


def window(caption):
    """KWin's view of the one window with this caption, or None."""
    matching = [w for w in windows() if w["caption"] == caption]
    return matching[0] if len(matching) == 1 else None
