"""Several ideas checked on one run of the program, where each needs the
same costly set-up (a display, a window manager, the program, the windows
opened up to that point): each idea is a check of its own with a name, and
every check runs and is reported, so that one failure hides none of the
others. The script fails if any check failed.

A check is a function given the run: the program and whatever earlier
checks left on it (run.offer, ...). Checks run in order, each on the
windows the one before left open; a check after a failure still runs and
says what it finds, except once the program has ended, when nothing more
can be seen."""
import sys
import time
import traceback

from desktop_support import Failed, running


class Run:
    """The program under test and what the checks found of it so far."""

    def __init__(self, program):
        self.program = program


def check_name(check):
    return check.__name__.replace("_", " ")


def run_checks(checks, run):
    """Runs each check on `run`, reports each, and returns the names of
    those that failed."""
    failed = []
    for check in checks:
        name = check_name(check)
        if run.program is not None and run.program.poll() is not None:
            print("FAIL: %s: not run, the program ended with status %d" %
                  (name, run.program.returncode), flush=True)
            failed.append(name)
            continue
        print("-- %s" % name, flush=True)
        started = time.monotonic()
        took = lambda: "(%.1f s)" % (time.monotonic() - started)
        try:
            check(run)
        except Failed:  # fail() has said why
            print("FAIL: %s %s" % (name, took()), flush=True)
            failed.append(name)
        except Exception:  # a fault of the check itself, or of what it was left
            print("FAIL: %s %s:\n%s" % (name, took(), traceback.format_exc().rstrip()),
                  flush=True)
            failed.append(name)
        else:
            print("PASS: %s %s" % (name, took()), flush=True)
    return failed


def report(failed, checks):
    """The verdict of the whole script, from every check it ran."""
    if failed:
        print("FAILED: %s" % "; ".join(failed), flush=True)
        sys.exit(1)
    print("passed: %s" % "; ".join(check_name(check) for check in checks), flush=True)


def main(checks, program_path=None, stderr=None, run=None):
    """The checks on one run of the program named on the command line; `run`
    may carry what the checks need beside the program."""
    run = run or Run(None)
    with running(program_path or sys.argv[1], stderr) as program:
        run.program = program
        failed = run_checks(checks, run)
    report(failed, checks)
