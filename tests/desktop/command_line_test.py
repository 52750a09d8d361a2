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
import tempfile
import time

NO_DISPLAY = "не удалось открыть графический дисплей"


def main():
    program, version = sys.argv[1], sys.argv[2]
    version_line = "Morvisk %s" % version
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
    runtime = tempfile.mkdtemp(prefix="morvisk-command-line-")
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = runtime
    failures = 0
    for name, arguments, status, first_line, said, full in cases:
        started = time.monotonic()
        with open("/dev/full" if full else os.devnull, "wb") as sink:
            try:
                run = subprocess.run([program] + arguments, env=env, timeout=10,
                                     stdout=sink if full else subprocess.PIPE,
                                     stderr=subprocess.PIPE)
            except subprocess.TimeoutExpired:
                print("FAIL: %s: still running after 10 s" % name, flush=True)
                failures += 1
                continue
        seconds = time.monotonic() - started
        out = (run.stdout or b"").decode("utf-8", "replace").splitlines()
        err = run.stderr.decode("utf-8", "replace").splitlines()
        problems = []
        if run.returncode != status:
            problems.append("exit status %d" % run.returncode)
        if first_line is not None and (not out or out[0] != first_line):
            problems.append("stdout %r" % out[:3])
        if first_line is None and out:
            problems.append("stdout %r" % out[:3])
        if said is None and err:
            problems.append("stderr %r" % err)
        if said is not None and (len(err) != 1 or said not in err[0]):
            problems.append("stderr %r" % err)
        if seconds >= 1.0:
            problems.append("took %.2f s" % seconds)
        if problems:
            print("FAIL: %s: %s" % (name, "; ".join(problems)), flush=True)
            failures += 1
        else:
            print("ok: %s (%.2f s)" % (name, seconds), flush=True)
    # --help lists both options, each on a line of its own as help2man reads them.
    run = subprocess.run([program, "--help"], env=env, capture_output=True, timeout=10)
    listed = [line.split()[0] for line in run.stdout.decode().splitlines()
              if line.startswith("  -")]
    if listed != ["--help", "--version"]:
        print("FAIL: --help lists %r" % listed, flush=True)
        failures += 1
    else:
        print("ok: --help lists --help and --version", flush=True)
    os.rmdir(runtime)
    print("%d failed" % failures)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
