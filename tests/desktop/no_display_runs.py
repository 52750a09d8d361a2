"""Runs of the program where no display can be opened, as the command-line
and no-display tests make them: each case a run with its own arguments and
variables, reported on its own, the test failing if any case failed."""
import os
import subprocess
import sys
import tempfile
import time

# What would let the program reach a display; each case sets its own.
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")
# Each run answers at once: no case may wait for anything.
AT_ONCE = 1.0


class NoDisplayRuns:
    """The runs of one test, each in a private runtime folder of its own
    (Qt wants one), which is removed at the end."""

    def __init__(self, program):
        self.program = program
        self.runtime = tempfile.mkdtemp(prefix="morvisk-no-display-")
        self.failures = 0

    def run(self, name, arguments=(), variables=None, stdout=subprocess.PIPE):
        """The program run with `arguments` and the display `variables`;
        None, with the case failed, when it still runs after 10 s. Sets
        run.seconds to how long it took."""
        env = {key: value for key, value in os.environ.items() if key not in DISPLAY_VARIABLES}
        env.update(variables or {}, XDG_RUNTIME_DIR=self.runtime)
        started = time.monotonic()
        try:
            run = subprocess.run([self.program] + list(arguments), env=env, timeout=10,
                                 stdout=stdout, stderr=subprocess.PIPE)
        except subprocess.TimeoutExpired:
            self.failed(name, ["still running after 10 s"])
            return None
        run.seconds = time.monotonic() - started
        return run

    def failed(self, name, problems):
        print("FAIL: %s: %s" % (name, "; ".join(problems)), flush=True)
        self.failures += 1

    def report(self, name, problems, detail=""):
        """One case's verdict from the problems found in it."""
        if problems:
            self.failed(name, problems)
        else:
            print("ok: %s%s" % (name, detail), flush=True)

    def finish(self):
        os.rmdir(self.runtime)
        print("%d failed" % self.failures)
        sys.exit(1 if self.failures else 0)


def lines_of(stream):
    return (stream or b"").decode("utf-8", "replace").splitlines()


def timing_problems(run):
    """Each run ends at once: a second or more is a fault."""
    return ["took %.2f s" % run.seconds] if run.seconds >= AT_ONCE else []


def one_line_problems(lines, said):
    """stderr must be the one line that says `said`."""
    return [] if len(lines) == 1 and said in lines[0] else ["stderr %r" % lines]
