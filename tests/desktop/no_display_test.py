#!/usr/bin/python3
"""Morvisk started where no graphical display can be opened, or asked for a
platform Qt does not know: it says which in one line on stderr and exits with
status 1 at once, neither aborting nor dumping core.
Usage: no_display_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time


def free_display_number():
    for number in range(217, 300):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and \
                not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    raise RuntimeError("no free display number")


def main():
    program = sys.argv[1]
    runtime = tempfile.mkdtemp(prefix="morvisk-no-display-")
    stale = ":%d" % free_display_number()
    cases = [
        ("no display at all", {}),
        ("a stale DISPLAY", {"DISPLAY": stale}),
        ("WAYLAND_DISPLAY pointing nowhere, Wayland session",
         {"WAYLAND_DISPLAY": "nowhere", "XDG_SESSION_TYPE": "wayland"}),
        ("WAYLAND_DISPLAY pointing nowhere, Wayland chosen",
         {"WAYLAND_DISPLAY": "nowhere", "QT_QPA_PLATFORM": "wayland"}),
        ("both stale", {"DISPLAY": stale, "WAYLAND_DISPLAY": "nowhere"}),
    ]
    # A platform Qt has no plugin for is named as unknown, whatever display
    # there is.
    unknown = [("an unknown platform", {"QT_QPA_PLATFORM": "nonsense"}),
               ("an unknown platform, DISPLAY set",
                {"QT_QPA_PLATFORM": "nonsense", "DISPLAY": stale})]
    said = {name: "не удалось открыть графический дисплей" for name, _ in cases}
    said.update((name, 'неизвестная графическая платформа "nonsense"') for name, _ in unknown)
    cases += unknown
    failures = 0
    for name, variables in cases:
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")}
        env.update(variables, XDG_RUNTIME_DIR=runtime)
        started = time.monotonic()
        try:
            run = subprocess.run([program], env=env, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            print("FAIL: %s: still running after 10 s" % name, flush=True)
            failures += 1
            continue
        seconds = time.monotonic() - started
        lines = run.stderr.decode("utf-8", "replace").splitlines()
        problems = []
        if run.returncode != 1:
            problems.append("exit status %d" % run.returncode)
        if len(lines) != 1 or said[name] not in lines[0]:
            problems.append("stderr %r" % lines)
        if seconds >= 1.0:
            problems.append("took %.2f s" % seconds)
        if problems:
            print("FAIL: %s: %s" % (name, "; ".join(problems)), flush=True)
            failures += 1
        else:
            print("ok: %s: %s (%.2f s)" % (name, lines[0], seconds), flush=True)
    os.rmdir(runtime)
    print("%d passed, %d failed" % (len(cases) - failures, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
