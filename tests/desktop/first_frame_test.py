#!/usr/bin/python3
"""Nothing of pictures is loaded before the main window's first frame.

Runs the program's start-up with a probe (first_frame_probe.cpp) under strace
and fails if, before the probe reports the first painted frame, the process
opened an image plugin, an SVG library or a picture file, or has one mapped.
Image plugins and SVG rendering cost start-up time and memory that nothing in
the first window needs.
Run it inside tests/desktop/with-desktop.sh: first_frame_test.py PROBE_PROGRAM
"""
import re
import subprocess
import sys
import tempfile

PICTURE_LIBRARY = re.compile(r"/imageformats/|libQt6Svg|librsvg")
PICTURE_FILE = re.compile(r"\.(png|svgz?|ico|jpe?g|gif|bmp|xpm|webp|tiff?)$", re.IGNORECASE)
OPENED = re.compile(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]+)".*\) = \d+')
MARKER = 'write(1, "first-frame'


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def main():
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as log:
        run = subprocess.run(
            ["strace", "-f", "-qq", "-e", "trace=open,openat,write", "-o", log.name, sys.argv[1]],
            capture_output=True, text=True, timeout=60)
        print(run.stdout, end="", flush=True)
        trace = log.read().splitlines()
    if "first-frame" not in run.stdout:
        fail("the program painted no window (status %d)\n%s" % (run.returncode, run.stderr))
    before = []
    for line in trace:
        if MARKER in line:
            break
        before.append(line)
    else:
        fail("strace did not see the first frame reported")
    opened = [m.group(1) for m in map(OPENED.search, before) if m]
    loaded = [path for path in opened if PICTURE_LIBRARY.search(path) or PICTURE_FILE.search(path)]
    if loaded:
        fail("opened before the first frame:\n  " + "\n  ".join(sorted(set(loaded))))
    # The probe's own report; its exit status is no guide, as a sanitizer
    # build's leak check cannot run under strace and fails the exit.
    mapped = [line[len("loaded "):] for line in run.stdout.splitlines() if line.startswith("loaded ")]
    if mapped:
        fail("mapped at the first frame:\n  " + "\n  ".join(mapped))
    print("ok: no image plugin, SVG library or picture file before the first frame", flush=True)


if __name__ == "__main__":
    main()
