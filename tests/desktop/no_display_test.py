#!/usr/bin/python3
"""Morvisk started where no graphical display can be opened, or asked for a
platform Qt does not know: it says which in one line on stderr and exits with
status 1 at once, neither aborting nor dumping core.
Usage: no_display_test.py PROGRAM
"""
import os
import sys

from no_display_runs import NoDisplayRuns, lines_of, one_line_problems, timing_problems

NO_DISPLAY = "не удалось открыть графический дисплей"
UNKNOWN_PLATFORM = 'неизвестная графическая платформа "nonsense"'


def free_display_number():
    for number in range(217, 300):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and \
                not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    raise RuntimeError("no free display number")


def main():
    runs = NoDisplayRuns(sys.argv[1])
    stale = ":%d" % free_display_number()
    # (what is tried, display variables, what stderr says)
    cases = [
        ("no display at all", {}, NO_DISPLAY),
        ("a stale DISPLAY", {"DISPLAY": stale}, NO_DISPLAY),
        ("WAYLAND_DISPLAY pointing nowhere, Wayland session",
         {"WAYLAND_DISPLAY": "nowhere", "XDG_SESSION_TYPE": "wayland"}, NO_DISPLAY),
        ("WAYLAND_DISPLAY pointing nowhere, Wayland chosen",
         {"WAYLAND_DISPLAY": "nowhere", "QT_QPA_PLATFORM": "wayland"}, NO_DISPLAY),
        ("both stale", {"DISPLAY": stale, "WAYLAND_DISPLAY": "nowhere"}, NO_DISPLAY),
        # A platform Qt has no plugin for is named as unknown, whatever
        # display there is.
        ("an unknown platform", {"QT_QPA_PLATFORM": "nonsense"}, UNKNOWN_PLATFORM),
        ("an unknown platform, DISPLAY set", {"QT_QPA_PLATFORM": "nonsense", "DISPLAY": stale},
         UNKNOWN_PLATFORM),
    ]
    for name, variables, said in cases:
        run = runs.run(name, variables=variables)
        if run is None:
            continue
        lines = lines_of(run.stderr)
        problems = [] if run.returncode == 1 else ["exit status %d" % run.returncode]
        problems += one_line_problems(lines, said) + timing_problems(run)
        runs.report(name, problems, ": %s (%.2f s)" % (lines[0] if lines else "", run.seconds))
    runs.finish()


if __name__ == "__main__":
    main()
