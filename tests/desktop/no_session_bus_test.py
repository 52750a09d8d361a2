#!/usr/bin/python3
"""Morvisk started on a desktop that runs no D-Bus session bus: it shows its
main window and starts no process of its own (D-Bus would launch a session
bus daemon that outlives the program) and writes nothing under $HOME.
Run it inside tests/desktop/with-desktop.sh (a display and a window manager).
Usage: no_session_bus_test.py PROGRAM
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from desktop_support import TITLE, fail


def main():
    program = sys.argv[1]
    home = tempfile.mkdtemp(prefix="morvisk-home-")
    runtime = tempfile.mkdtemp(prefix="morvisk-runtime-")
    trace = os.path.join(runtime, "exec.log")
    env = {key: value for key, value in os.environ.items()
           if key not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime)
    started = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=execve", "-o", trace,
                                program], env=env)
    try:
        try:
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "^%s$" % TITLE], check=True, capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            fail("the main window did not show within 20 s")
        print("ok: the main window shows without a session bus", flush=True)
    finally:
        # The program itself, not strace, which would only let go of it.
        with open("/proc/%d/task/%d/children" % (started.pid, started.pid)) as children:
            traced = children.read().split()
        for pid in traced:
            os.kill(int(pid), signal.SIGTERM)
        started.wait(10)
    with open(trace, encoding="utf-8", errors="replace") as log:
        launched = [line.strip() for line in log
                    if "execve(" in line and os.path.basename(program) not in line]
    left_in_home = os.listdir(home)
    shutil.rmtree(home)
    shutil.rmtree(runtime)
    if launched:
        fail("the program started other programs: %s" % launched)
    if left_in_home:
        fail("the program wrote under $HOME: %s" % left_in_home)
    print("ok: no process started, nothing written under $HOME", flush=True)


if __name__ == "__main__":
    main()
