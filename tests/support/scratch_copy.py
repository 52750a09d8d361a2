"""What the mutation run and the plants share: a scratch copy of the
project's tracked files, in which faults are made and built, and a command
run with its output kept in a log."""

import os
import shutil
import subprocess


def copy_tracked_files(repo, src):
    """Copies the tracked files as they are in the working tree (build
    folders left out) into src; a file that is already the same is left
    alone, so that a build there does not start over."""
    os.makedirs(src, exist_ok=True)
    files = subprocess.run(["git", "ls-files", "-z"], cwd=repo, capture_output=True,
                           check=True).stdout.decode().split("\0")
    for name in filter(None, files):
        target = os.path.join(src, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if not os.path.exists(target) or open(os.path.join(repo, name), "rb").read() != open(
                target, "rb").read():
            shutil.copy2(os.path.join(repo, name), target)


def run(command, cwd, log):
    """Runs a command in cwd, its output appended to log; its exit status."""
    with open(log, "ab") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode
