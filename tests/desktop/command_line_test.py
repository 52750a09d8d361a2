#!/usr/bin/python3
"""Morvisk's own options, --help and --version, answered on stdout with exit
status 0 where no display can be opened, as GNU programs and help2man expect;
every other argument still left to Qt, which starts the program (and, with no
display, ends it with its one line).
Usage: command_line_test.py PROGRAM VERSION
"""
import os
import subprocess
import sys

from no_display_runs import NoDisplayRuns, lines_of, one_line_problems, timing_problems

NO_DISPLAY = "не удалось открыть графический дисплей"


def main():
    runs = NoDisplayRuns(sys.argv[1])
    version_line = "Morvisk %s" % sys.argv[2]
    usage_line = "Использование: Morvisk [ПАРАМЕТР]..."
    # (what is asked, arguments, exit status, first line of stdout, stderr
    # holds, stdout to /dev/full)
    cases = [
        ("--version", ["--version"], 0, version_line, None, False),
        ("--help", ["--help"], 0, usage_line, None, False),
        ("Qt's option before ours", ["-style", "Fusion", "--version"], 0, version_line, None,
         False),
        ("Qt's option with two dashes before ours", ["--platform", "xcb", "--help"], 0,
         usage_line, None, False),
        ("the first of ours wins", ["--version", "--help"], 0, version_line, None, False),
        ("ours as the value of Qt's option", ["-qwindowtitle", "--help"], 1, None, NO_DISPLAY,
         False),
        ("ours after --", ["--", "--version"], 1, None, NO_DISPLAY, False),
        ("an unknown option", ["--nonsense"], 1, None, NO_DISPLAY, False),
        ("Qt's -platform still read", ["-platform", "nonsense"], 1, None,
         'неизвестная графическая платформа "nonsense"', False),
        ("--version where stdout is full", ["--version"], 1, None,
         "Morvisk: не удалось вывести текст", True),
    ]
    for name, arguments, status, first_line, said, full in cases:
        with open("/dev/full" if full else os.devnull, "wb") as sink:
            run = runs.run(name, arguments, stdout=sink if full else subprocess.PIPE)
        if run is None:
            continue
        out, err = lines_of(run.stdout), lines_of(run.stderr)
        problems = [] if run.returncode == status else ["exit status %d" % run.returncode]
        if first_line is not None and (not out or out[0] != first_line):
            problems.append("stdout %r" % out[:3])
        if first_line is None and out:
            problems.append("stdout %r" % out[:3])
        if said is None and err:
            problems.append("stderr %r" % err)
        if said is not None:
            problems += one_line_problems(err, said)
        runs.report(name, problems + timing_problems(run), " (%.2f s)" % run.seconds)
    # --help lists both options, each on a line of its own as help2man reads them.
    run = runs.run("--help's list", ["--help"])
    if run is not None:
        listed = [line.split()[0] for line in lines_of(run.stdout) if line.startswith("  -")]
        runs.report("--help lists --help and --version",
                    [] if listed == ["--help", "--version"] else ["--help lists %r" % listed])
    runs.finish()


if __name__ == "__main__":
    main()
