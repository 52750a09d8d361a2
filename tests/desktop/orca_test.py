#!/usr/bin/python3
"""Morvisk as a blind user hears it: Orca, the desktop's screen reader, runs
with its default settings against the real program, and what it speaks is
read from its debug output as it is written.

Heard, each at the moment it appears, each a named check on one run
(named_checks.py), in this order: the whole starting name; the nag reply
of a message box; the greeting of the last prefix of a name typed letter by
letter, with the keyboard focus left in the name field; the age field's
value and the remark for a changed age; the name field's text once, as the
focus comes back to it; a list's new choice made with Down;
the unpacking bar at its end; the diagnosis memo line by line as drawn, by
Down and Ctrl+Home, and whole by say-all; the about box's six labels when it
opens; and "Выход" ends the run. Each is required, so the test fails where
Orca speaks nothing (a broken setup included).

The session runs in the C locale. The memo's lines, which Orca reads with
their text attributes, must come with the language "ru", for which Orca asks
its voice. (Orca 43.1 asks, and says so in its debug output, but does not
pass the language on to speech-dispatcher, which keeps the language of
Orca's own locale.)

The test runs in a process namespace of its own, as Orca starts only where
no other Orca runs for the user.
Run it inside tests/desktop/with-desktop.sh: orca_test.py PROGRAM
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

import named_checks
from desktop_support import (application, expect_exit, expected_text, expected_texts, fail, find,
                             message_box, press, running, visible_windows, wait_for)

HEARD_WITHIN = 10  # seconds from an action to its speech
SKIPPED = 77  # the exit status ctest counts as a skip
ALONE = "MORVISK_ORCA_ALONE"  # set inside the run's own process namespace
# Runs Orca, the program named after the file given first, with that file
# opened line-buffered whenever it is opened for writing, and under a
# process name of its own (see run_alone).
LINE_BY_LINE = """
import builtins, ctypes, runpy, sys, types
line_by_line, program = sys.argv[1], sys.argv[2]
plain_open = builtins.open
def open(file, mode="r", *args, **kwargs):
    if file == line_by_line and "w" in mode:
        return plain_open(file, mode, 1, *args[1:], **kwargs)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open
def name_process(_):
    ctypes.CDLL(None).prctl(15, b"orca-under-test", 0, 0, 0)
sys.modules["setproctitle"] = types.SimpleNamespace(setproctitle=name_process)
sys.argv = sys.argv[2:]
runpy.run_path(program, run_name="__main__")
"""
TAIL_LINES = 40  # of Orca's output, shown when the test fails
TYPED = "Vasya"  # a name the program does not know, typed letter by letter
ABOUT_LABELS = ["Программа:", "Morvisk (need for...)", "Создатель:", "Кузьма Самоделкин",
                "Сентябрь 2002", "ks@sd.test"]


class Orca:
    """Orca with an empty preferences folder and speech-dispatcher of its
    own, both private to this run; every utterance Orca speaks is collected
    as it is written."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="orca-test.")
        os.chmod(self.home, 0o700)
        self.spoken = []
        self.languages = []  # the language Orca asked a voice for, per utterance
        self.changed = threading.Condition()
        self.processes = []
        self.debug_tail = collections.deque(maxlen=TAIL_LINES)

    def __enter__(self):
        try:
            return self.start_all()
        except BaseException as error:  # a failed start leaves nothing behind
            self.__exit__(type(error), error, None)
            raise

    def start_all(self):
        env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home)
        # Debian's speech-dispatcher plays through PulseAudio, which a
        # headless machine lacks, and then stops answering: it plays into
        # ALSA's null device instead.
        config = os.path.join(self.home, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        self.start("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-C", config], env)
        # Orca writes its debug file in blocks of 8 KiB, so its last words
        # would wait in the buffer; started through this launcher it writes
        # the file line by line, and the test reads each utterance as it is
        # spoken.
        debug_file = os.path.join(self.home, "orca-debug.txt")
        os.mkfifo(debug_file)
        prefs = os.path.join(self.home, "orca-prefs")
        os.mkdir(prefs)
        self.start("orca", ["/usr/bin/python3", "-c", LINE_BY_LINE, debug_file,
                            "/usr/bin/orca", "--debug-file", debug_file, "-u", prefs], env)
        threading.Thread(target=self.read, args=(debug_file,), daemon=True).start()
        self.wait_heard("its first words", lambda text: True, 0, timeout=30)
        return self

    def __exit__(self, kind, error, _):
        if kind is not None and not (kind is SystemExit and error.code in (None, 0)):
            self.show_output()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self, name, command, env):
        log = os.path.join(self.home, name + ".log")
        with open(log, "wb") as output:
            self.processes.append(subprocess.Popen(command, env=env, stdout=output,
                                                   stderr=subprocess.STDOUT))

    def show_output(self):
        """What Orca and speech-dispatcher wrote, for a failure that the
        test's own message cannot explain."""
        for log in sorted(name for name in os.listdir(self.home) if name.endswith(".log")):
            with open(os.path.join(self.home, log), encoding="utf-8", errors="replace") as text:
                lines = text.readlines()[-TAIL_LINES:]
            print("--- %s, last %d lines:\n%s" % (log, len(lines), "".join(lines)), flush=True)
        with self.changed:
            lines = list(self.debug_tail)
        print("--- Orca's debug file, last %d lines:\n%s" % (len(lines), "".join(lines)),
              flush=True)

    def read(self, path):
        with open(path, encoding="utf-8", errors="replace") as debug:
            for text, language in utterances(self.kept(debug)):
                with self.changed:
                    self.spoken.append(text)
                    self.languages.append(language)
                    self.changed.notify_all()

    def kept(self, lines):
        """The lines, each kept in the debug file's tail as it is read."""
        for line in lines:
            with self.changed:
                self.debug_tail.append(line)
            yield line

    def mark(self):
        """Where the next action's speech begins."""
        with self.changed:
            return len(self.spoken)

    def wait_heard(self, what, heard, since, timeout=HEARD_WITHIN, language=None):
        """Waits until an utterance after `since` satisfies heard(text), in
        a voice asked for in the given language if one is given."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                if any(heard(text) and language in (None, in_language) for text, in_language in
                       zip(self.spoken[since:], self.languages[since:])):
                    return
                left = deadline - time.monotonic()
                if left <= 0:
                    said = list(zip(self.spoken[since:], self.languages[since:]))
                    fail("Orca did not speak %s%s; it said (text, language): %r" % (
                        what, "" if language is None else " in language %r" % language, said))
                self.changed.wait(left)

    def expect(self, text, since):
        self.wait_heard(repr(text), lambda spoken: text in spoken, since)

    def expect_all(self, texts, since):
        def all_heard(_):
            said = " ".join(self.spoken[since:])
            return all(text in said for text in texts)
        self.wait_heard("all of %r" % texts, all_heard, since)


SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)' ?\{")
# Each voice Orca asks for, with the language of the text it is to speak
# (read from the text's attributes); the utterance follows.
VOICE = re.compile(r" - SPEECH GENERATOR: \S+ voice requested with language='([^']*)'")
# Say-all logs each piece of text it speaks, over several lines where the
# piece holds a line break.
SAY_ALL_START = re.compile(r" - DEFAULT SAY ALL: \[[^]]*\] '(.*)")
SAY_ALL_END = re.compile(r"\s*(.*)' \(\d+-\d+, current: \d+\)$")


def utterances(debug_lines):
    """What Orca speaks, read from its debug output, each utterance with the
    language of the last voice asked for before it."""
    said_all = None  # the say-all piece read so far
    language = None
    for line in debug_lines:
        line = line.rstrip("\n")
        if voice := VOICE.search(line):
            language = voice.group(1)
        if said_all is None:
            if spoken := SPOKEN.search(line):
                yield spoken.group(1), language
            elif started := SAY_ALL_START.search(line):
                said_all, line = "", started.group(1)
        if said_all is not None:
            if ended := SAY_ALL_END.match(line):
                yield said_all + ended.group(1), language
                said_all = None
            else:
                said_all += line.strip() + "\n"


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def window(app, role, caption):
    return wait_for("the window %r" % caption,
                    lambda: find(app, lambda n: n.getRole() == role and n.name == caption and
                                 n.getState().contains(pyatspi.STATE_SHOWING)), 15)


def age_remark(age):
    header = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                               "ExpectedTexts.h"), encoding="utf-8").read()
    for low, high, remark in re.findall(r'\{(\d+), (\d+), "([^"]*)"\}', header):
        if int(low) <= age <= int(high):
            return remark
    fail("no age remark for %d" % age)


def heard_once(orca, text, since):
    """The text is heard, and once only: a field entered by the keyboard is
    spoken as the focus with its text selected, not also as a new selection.
    What a screen reader hears of the selection comes before the focus."""
    orca.expect(text, since)
    time.sleep(0.5)  # anything said after the focus would come at once
    with orca.changed:
        heard = [spoken for spoken in orca.spoken[since:] if text in spoken]
    if len(heard) != 1:
        fail("Orca spoke %r %d times: %r" % (text, len(heard), orca.spoken[since:]))


def drawn_lines(memo):
    """The memo's lines as the screen shows them: its characters grouped by
    the top edge the accessibility bus reports for each, in text order. Each
    line must lie below the one before, one line's height apart."""
    text = memo.queryText()
    lines = []  # [top, text] per drawn line
    for offset, character in enumerate(text.getText(0, -1)):
        top, height = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)[1::2]
        if not lines or top != lines[-1][0]:
            if lines and top != lines[-1][0] + height:
                fail("the memo's line %d is reported at y=%d after a line at y=%d, %d pixels "
                     "high: not where it is drawn" % (len(lines) + 1, top, lines[-1][0], height))
            lines.append([top, ""])
        lines[-1][1] += character
    return [line.strip() for _, line in lines]


def read_by_lines(orca, memo, since_shown):
    """The memo takes the focus on its first line, when the diagnosis shows
    or when it is given the focus; then Down, line after line: each drawn
    line of the memo is spoken as the caret reaches it, a blank one as
    "blank"; Ctrl+Home goes back to the first."""
    lines = drawn_lines(memo)
    if len(lines) <= len(memo.queryText().getText(0, -1).split("\n")):
        fail("no paragraph of the memo wraps, so its lines cannot be told from its paragraphs")
    memo.queryComponent().grabFocus()
    wait_for("the memo to have the focus", lambda: focused(memo), 5)
    orca.wait_heard("the memo's first line as it takes the focus",
                    lambda spoken: lines[0] in spoken, since_shown)
    for number, line in enumerate(lines[1:], start=2):
        since = orca.mark()
        key("Down")
        orca.wait_heard("the memo's line %d, %r" % (number, line or "blank"),
                        lambda spoken: spoken.strip() == (line or "blank"), since,
                        language="ru" if line else None)
    since = orca.mark()
    key("ctrl+Home")
    orca.wait_heard("the memo's first line after Ctrl+Home",
                    lambda spoken: spoken.strip() == lines[0], since)


def read_whole(orca, memo):
    """Say-all from the memo's start (where the caret is) reads every
    paragraph, in order."""
    paragraphs = [" ".join(paragraph.split())
                  for paragraph in memo.queryText().getText(0, -1).split("\n") if paragraph]
    since = orca.mark()
    key("KP_Add")

    def all_in_order(_):
        said = " ".join(" ".join(orca.spoken[since:]).split())
        at = 0
        for paragraph in paragraphs:
            at = said.find(paragraph, at)
            if at < 0:
                return False
            at += len(paragraph)
        return True
    orca.wait_heard("the whole memo in order, %r" % paragraphs, all_in_order, since)


def run_alone():
    """Orca refuses to start while any process named "orca" runs for this
    user, a user's own screen reader or another test run included. The test
    therefore runs in a process namespace of its own, where only its own
    processes are seen: as root, or else as a user namespace's root where
    the kernel lets users make one. Its Orca goes by another name, so that
    it keeps no other Orca from starting either."""
    if os.environ.get(ALONE):
        return
    alone = ["--pid", "--fork", "--mount-proc", "--kill-child"]
    for way in ([], ["--user", "--map-root-user"]):
        command = ["unshare", *way, *alone]
        if subprocess.run([*command, "true"], capture_output=True).returncode == 0:
            os.execvpe(command[0], [*command, "/usr/bin/python3", os.path.abspath(__file__),
                                    *sys.argv[1:]], dict(os.environ, **{ALONE: "1"}))
    print("SKIP: no process namespace of its own can be made here (unshare --pid failed, as "
          "root and in a user namespace), and Orca would refuse to start beside any other "
          "Orca of this user", flush=True)
    sys.exit(SKIPPED)


def the_whole_starting_name_is_heard(run):
    started = run.orca.mark()
    run.app = wait_for("the program on the accessibility bus", application, 20)
    run.main_window = window(run.app, pyatspi.ROLE_FRAME, expected_text("MainCaption"))
    window_id = wait_for("the main window on the screen",
                         lambda: visible_windows(expected_text("MainCaption")), 10)[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window_id], check=True)
    run.name = find(run.main_window, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
    run.age = find(run.main_window, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
    run.orca.expect(expected_text("NoName"), started)


def a_message_boxs_text_is_heard(run):
    since = run.orca.mark()
    press(run.main_window, "OK")
    run.orca.expect(expected_texts("NameNagReplies")[0], since)
    key("Return")
    wait_for("the message box to close", lambda: message_box(run.app) is None, 5)


def the_greeting_of_a_typed_name_is_heard_with_the_focus_left_in_the_field(run):
    run.name.queryComponent().grabFocus()
    wait_for("the name field to have the focus", lambda: focused(run.name), 5)
    key("ctrl+a")
    since = run.orca.mark()
    subprocess.run(["xdotool", "type", "--delay", "120", TYPED], check=True)
    # Typed letter by letter: the greeting of the last prefix, the whole name.
    greeting = (expected_text("UnlistedGreetingFirst") + TYPED +
                expected_text("UnlistedGreetingLast"))
    run.orca.expect(greeting, since)
    if not focused(run.name):
        fail("the name field lost the keyboard focus to the greeting")


def the_age_field_and_the_remark_of_a_changed_age_are_heard(run):
    since = run.orca.mark()
    key("Tab")
    run.orca.expect(expected_text("StartingAge"), since)
    since = run.orca.mark()
    key("Up", "Up")
    run.orca.expect(age_remark(int(expected_text("StartingAge")) + 2), since)


def the_name_fields_text_is_heard_once_as_the_focus_comes_back(run):
    since = run.orca.mark()
    key("shift+Tab")
    heard_once(run.orca, TYPED, since)


def a_lists_new_choice_made_with_down_is_heard(run):
    run.age.queryEditableText().setTextContents("25")
    press(run.main_window, "OK")
    offer = window(run.app, pyatspi.ROLE_DIALOG, expected_text("OfferCaption"))
    since = run.orca.mark()
    press(offer, "Просмотреть")
    run.options = window(run.app, pyatspi.ROLE_DIALOG, "Параметры")
    size = wait_for("the size list", lambda: find(
        run.options,
        lambda n: n.getRole() == pyatspi.ROLE_COMBO_BOX and n.name == "Размер рисунка"), 5)
    run.orca.expect("Параметры", since)
    since = run.orca.mark()
    size.queryComponent().grabFocus()
    wait_for("the size list to have the focus", lambda: focused(size), 5)
    run.orca.expect("Маленькие пиктограммы", since)
    since = run.orca.mark()
    key("Down")
    run.orca.expect("Средний размер", since)


def the_unpacking_is_heard_to_its_end(run):
    run.unpacking_started = run.orca.mark()
    press(run.options, "OK")
    run.diagnosis = window(run.app, pyatspi.ROLE_DIALOG, expected_text("DiagnosisCaption"))
    run.orca.expect("100 percent", run.unpacking_started)


def the_memo_is_heard_line_by_line_by_its_drawn_lines_marked_russian(run):
    run.memo = find(run.diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
    read_by_lines(run.orca, run.memo, run.unpacking_started)


def the_whole_memo_is_heard_with_say_all(run):
    read_whole(run.orca, run.memo)


def the_about_boxs_labels_are_heard_as_it_opens(run):
    since = run.orca.mark()
    press(run.diagnosis, "О программе")
    about = window(run.app, pyatspi.ROLE_ALERT, "О программе")
    run.orca.expect_all(ABOUT_LABELS, since)
    press(about, "OK")
    wait_for("the about box to close",
             lambda: not about.getState().contains(pyatspi.STATE_SHOWING), 5)


def exit_ends_the_program(run):
    press(run.diagnosis, "Выход")
    expect_exit(run.program, "\"Выход\"")


CHECKS = [
    the_whole_starting_name_is_heard,
    a_message_boxs_text_is_heard,
    the_greeting_of_a_typed_name_is_heard_with_the_focus_left_in_the_field,
    the_age_field_and_the_remark_of_a_changed_age_are_heard,
    the_name_fields_text_is_heard_once_as_the_focus_comes_back,
    a_lists_new_choice_made_with_down_is_heard,
    the_unpacking_is_heard_to_its_end,
    the_memo_is_heard_line_by_line_by_its_drawn_lines_marked_russian,
    the_whole_memo_is_heard_with_say_all,
    the_about_boxs_labels_are_heard_as_it_opens,
    exit_ends_the_program,
]


def main():
    run_alone()
    # A session in the C locale, as many are: the program's texts are still
    # Russian, and Orca must be told so.
    os.environ.update(LANG="C", LC_ALL="C")
    with Orca() as orca, running(sys.argv[1]) as program:
        run = named_checks.Run(program)
        run.orca = orca
        failed = named_checks.run_checks(CHECKS, run)
        if failed:
            orca.show_output()
    named_checks.report(failed, CHECKS)


if __name__ == "__main__":
    main()
