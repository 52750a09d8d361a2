#!/usr/bin/python3
"""Measures the tests by mutation: makes one small change at a time to the
program's rules and windows (logic/ and forms/; with --also, the controls,
the desktop integration and the start-up too) in a scratch copy, builds it,
runs the monkey alone as CI runs it (200 seeds x 300 actions in four slices
side by side), and, when the monkey misses the change, the whole suite.

    python3 tests/mutation/mutate.py [--work DIR] [--list] [--share]
                                     [--also widgets,desktop,startup] [ID...]

Kinds of change, each applied at every site of the files below:
  operator   a comparison's operator: < and <=, > and >=, == and != swapped
  constant   an integer constant one higher, and one lower
  negate     the condition of an `if` negated
  swap       a line of a table swapped with the next one

--list prints the mutants without running them; IDs run only those;
--share runs all 200 seeds of each mutant (no early stop) and prints in how
many the monkey failed; --also adds every source of the folders named (their
mutants are numbered after the others, so the others keep their numbers).
Nothing in the repository is changed; the copy lives in DIR (default: a new
temporary folder). Prints a line per mutant and a summary that names every
survivor; exits non-zero if a mutant not written down as equivalent survived
the whole suite, or if an entry of the equivalent mutants matches no mutant
any more (the code it names has changed).
"""

import argparse
import os
import re
import signal
import selectors
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scratch_copy import copy_tracked_files, run  # noqa: E402

# Where to mutate. Every site in these files is used, except in comments,
# string literals and preprocessor lines.
CODE_FILES = [
    "logic/MainRules.cpp",
    "logic/OfferRules.cpp",
    "logic/Diagnosis.cpp",
    "logic/MainTexts.cpp",
    "forms/Main.cpp",
    "forms/Davoziv.cpp",
    "forms/Progress.cpp",
]
# Folders whose every source --also adds.
OPTIONAL_FOLDERS = ["widgets", "desktop", "startup"]
# Tables whose neighbouring rows are swapped: (file, first line, last line) of
# the rows, by the text that opens and closes the table.
TABLES = [
    ("logic/MainTexts.cpp", "NameNagReplies{", "};"),
    ("logic/MainTexts.cpp", "PanelReplies{", "};"),
    ("logic/MainTexts.cpp", "MoveBackReplies{", "};"),
    ("logic/MainTexts.cpp", "AgeRemarks{", "}};"),
    ("forms/Options.ui", 'name="ComboBox1"', "</widget>"),
    ("forms/Options.ui", 'name="ComboBox2"', "</widget>"),
]
# Mutants that no test can kill because the program does the same with
# them, each with the reason, by their code: the file, the line or lines as
# they are and as the mutant has them (without their indentation). Line
# numbers are left out, so that code moving up or down does not lose its
# entry; code that changes does, and the run says so.
AGE_REMARK_ROWS = [
    '{0, 12, "Ты садик уже закончил???"},', '{13, 15, "Рости репа большая и толстая!"},',
    '{16, 17, "Впереди ВУЗ..."},', '{18, 22, "Подросток..."},', '{23, 35, "Начало жизни..."},',
    '{36, 40, "Живём потихоньку"},', '{41, 50, "ЭЭХ, Времена были!"},',
    '{51, 70, "Стареем..."},', '{71, 99, "Старость не в радость!"},',
    '{100, 100, "И ещё сто проживёшь!!!"},', '{101, 149, "Ты долгожитель?"},',
    '{150, 150, "Ну ты даёшь!!!"},']


def one_lower_first_bound(row):
    low, rest = row[1:].split(",", 1)
    return "{%d,%s" % (int(low) - 1, rest)


EQUIVALENT = {
    # The remarks are looked up in table order and each range starts right
    # after the one before it, so a range that starts a year earlier still
    # loses that year to the range before it.
    **{("logic/MainTexts.cpp", row, one_lower_first_bound(row)):
       "the range before still holds that year and is looked up first"
       for row in AGE_REMARK_ROWS[1:]},
    # The bar only ever moves in steps of 10 from 0, so it reaches 99 exactly
    # when it reaches 100.
    ("forms/Progress.cpp", "if (FUi->ProgressBar1->value() >= 100) {",
     "if (FUi->ProgressBar1->value() >= 99) {"):
    "the bar moves in steps of 10, so it passes 99 and 100 at the same tick",
    # The age ranges do not overlap, so the first range that holds an age is
    # the only one: their order never changes a remark.
    **{("logic/MainTexts.cpp", first + "\n" + second, second + "\n" + first):
       "the age ranges do not overlap: their order never changes a remark"
       for first, second in zip(AGE_REMARK_ROWS, AGE_REMARK_ROWS[1:])},
}

COMPARISONS = {" < ": " <= ", " <= ": " < ", " > ": " >= ", " >= ": " > ",
               " == ": " != ", " != ": " == "}
CMP_CALLS = {"std::cmp_less(": "std::cmp_less_equal(",
             "std::cmp_greater_equal(": "std::cmp_greater("}


def code_part(line):
    """The line with string literals blanked and any // comment cut off, so
    that positions still match the line itself."""
    out = []
    quote = None
    i = 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(" " if c != quote else c)
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


class Mutant:
    def __init__(self, path, line_no, old, new, what):
        self.path, self.line_no, self.old, self.new, self.what = path, line_no, old, new, what

    def describe(self):
        return f"{self.path}: {self.what}"

    def code(self):
        """What the mutant changes, as EQUIVALENT names it."""
        def bare(text):
            return "\n".join(line.strip() for line in text.split("\n"))
        return (self.path, bare(self.old), bare(self.new))


ORDINALS = ["first", "second", "third", "fourth", "fifth", "sixth"]


def which(k, sites):
    """Names the k-th of several like sites on a line ("the second "); nothing
    where the site is the only one."""
    if len(sites) < 2:
        return ""
    return f"the {ORDINALS[k] if k < len(ORDINALS) else str(k + 1) + 'th'} "


def code_mutants(src, path, below_zero):
    lines = open(os.path.join(src, path), encoding="utf-8").read().split("\n")
    mutants = []
    in_block_comment = False
    for n, line in enumerate(lines):
        stripped = line.strip()
        if in_block_comment or stripped.startswith("/*"):
            in_block_comment = "*/" not in stripped
            continue
        if stripped.startswith("#") or stripped.startswith("//"):
            continue
        code = code_part(line)
        place = f"line {n + 1}"
        for old, new in list(COMPARISONS.items()) + list(CMP_CALLS.items()):
            sites = list(re.finditer(re.escape(old), code))
            for k, m in enumerate(sites):
                changed = line[:m.start()] + new + line[m.end():]
                mutants.append(Mutant(path, n, line, changed,
                                      f"{place}: {which(k, sites)}'{old.strip()}' becomes "
                                      f"'{new.strip()}' in `{stripped}`"))
        # Integer constants, but not the sizes of arrays (inside <...>).
        constants = list(re.finditer(r"(?<![\w.])\d+(?![\w.])", code))
        for m in constants:
            before = code[:m.start()]
            if before.count("<") > before.count(">") and "std::array" in before:
                continue
            same = [c for c in constants if c.group() == m.group()]
            value = f"{which(same.index(m), same)}{int(m.group())}"
            for delta in (1, -1):
                number = int(m.group()) + delta
                if number < 0:
                    # Listed after all the others (see all_mutants).
                    below_zero.append(Mutant(path, n, line, line[:m.start()] + "-1" +
                                             line[m.end():],
                                             f"{place}: {value} becomes -1 in `{stripped}`"))
                    continue
                changed = line[:m.start()] + str(number) + line[m.end():]
                mutants.append(Mutant(path, n, line, changed,
                                      f"{place}: {value} becomes {number} in `{stripped}`"))
        m = re.match(r"^(\s*(?:\} else )?if \()(.*)(\) \{|\))$", line)
        if m:
            changed = f"{m.group(1)}!({m.group(2)}){m.group(3)}"
            mutants.append(Mutant(path, n, line, changed,
                                  f"{place}: the condition negated in `{stripped}`"))
    return mutants


def table_mutants(src, path, opening, closing):
    lines = open(os.path.join(src, path), encoding="utf-8").read().split("\n")
    start = next(i for i, line in enumerate(lines) if opening in line)
    end = next(i for i in range(start + 1, len(lines)) if lines[i].strip().startswith(closing))
    if path.endswith(".ui"):
        rows = [i for i in range(start + 1, end) if lines[i].strip().startswith("<item>")]
    else:
        rows = [i for i in range(start + 1, end) if lines[i].strip()]
    name = opening.rstrip("{").replace('name="', "").rstrip('"')
    mutants = []
    for k in range(len(rows) - 1):
        a, b = rows[k], rows[k + 1]
        if b != a + 1:
            continue
        mutants.append(Mutant(path, a, lines[a] + "\n" + lines[b], lines[b] + "\n" + lines[a],
                              f"swap the {name} rows {k + 1} and {k + 2}"))
    return mutants


def folder_sources(src, folder):
    return sorted(f"{folder}/{name}" for name in os.listdir(os.path.join(src, folder))
                  if name.endswith(".cpp"))


def all_mutants(src, also=()):
    mutants = []
    below_zero = []
    for path in CODE_FILES:
        mutants += code_mutants(src, path, below_zero)
    for path, opening, closing in TABLES:
        mutants += table_mutants(src, path, opening, closing)
    # Constants of 0 that become -1 come after the others, so that the
    # numbers of the others stay as they were when these were added; the
    # folders that --also adds come last.
    mutants += below_zero
    for folder in also:
        more_below_zero = []
        for path in folder_sources(src, folder):
            mutants += code_mutants(src, path, more_below_zero)
        mutants += more_below_zero
    return mutants


def apply(src, mutant):
    target = os.path.join(src, mutant.path)
    text = open(target, encoding="utf-8").read()
    lines = text.split("\n")
    if "\n" in mutant.old:
        joined = lines[mutant.line_no] + "\n" + lines[mutant.line_no + 1]
        assert joined == mutant.old
        lines[mutant.line_no:mutant.line_no + 2] = mutant.new.split("\n")
    else:
        assert lines[mutant.line_no] == mutant.old
        lines[mutant.line_no] = mutant.new
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return text


def run_monkey(monkey, env, share):
    """Runs the four CI slices side by side. Returns (failed seeds, first
    failure line); without share, stops at the first failure."""
    slices = [subprocess.Popen([monkey, "--first-seed", str(first), "--seeds", "50",
                                "--actions", "300"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
              for first in (1, 51, 101, 151)]
    selector = selectors.DefaultSelector()
    for s in slices:
        selector.register(s.stdout, selectors.EVENT_READ, s)
    failures = []
    crashed = []
    open_pipes = len(slices)
    while open_pipes:
        for key, _ in selector.select(timeout=900):
            line = key.fileobj.readline()
            if not line:
                selector.unregister(key.fileobj)
                open_pipes -= 1
                continue
            if " FAILED" in line:
                failures.append(line.strip())
        if failures and not share:
            break
    for s in slices:
        if s.poll() is None:
            s.kill()
        s.wait()
        if s.returncode not in (0, 1) and not failures and s.returncode != -9:
            crashed.append(f"a slice ended with status {s.returncode}")
    if crashed and not failures:
        failures = crashed
    return failures


def folder_list(text):
    folders = text.split(",")
    unknown = [folder for folder in folders if folder not in OPTIONAL_FOLDERS]
    if unknown:
        raise argparse.ArgumentTypeError(f"not one of {','.join(OPTIONAL_FOLDERS)}: "
                                         f"{','.join(unknown)}")
    # Always in the same order, so that a mutant keeps its number.
    return [folder for folder in OPTIONAL_FOLDERS if folder in folders]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--share", action="store_true")
    parser.add_argument("--also", type=folder_list, default=[])
    parser.add_argument("ids", nargs="*", type=int)
    args = parser.parse_args()
    # Stopped from outside, it still puts the changed file back.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    repo = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                          text=True, check=True, cwd=os.path.dirname(os.path.abspath(__file__))
                          ).stdout.strip()
    work = args.work or tempfile.mkdtemp(prefix="morvisk-mutation.")
    src = os.path.join(work, "src")
    log = os.path.join(work, "build.log")
    copy_tracked_files(repo, src)

    mutants = all_mutants(src, args.also)
    # An entry that matches no mutant names code that has changed: its
    # mutant, if it is still made, is no longer recognised.
    codes = {mutant.code() for mutant in mutants}
    stale = [entry for entry in EQUIVALENT if entry not in codes]
    for path, before, after in stale:
        print(f"equivalent entry that matches no mutant: {path}: `{before}` -> `{after}`")
    chosen = args.ids or range(1, len(mutants) + 1)
    if args.list:
        for i in chosen:
            print(f"{i:4} {mutants[i - 1].describe()}")
        sys.exit(1 if stale else 0)

    jobs = f"-j{args.jobs}"
    if run(["cmake", "--preset", "default"], src, log) != 0:
        sys.exit(f"configuring the copy failed: see {log}")
    if run(["cmake", "--build", "--preset", "default", jobs], src, log) != 0:
        sys.exit(f"the unchanged copy does not build: see {log}")
    monkey = os.path.join(src, "build", "tests", "monkey", "monkey")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if run_monkey(monkey, env, share=False):
        sys.exit("the monkey fails on the unchanged copy")

    counts = {"mutants": 0, "not built": 0, "monkey": 0, "suite": 0, "equivalent": 0,
              "survived": 0}
    survivors = []
    started = time.monotonic()
    for i in chosen:
        mutant = mutants[i - 1]
        original = apply(src, mutant)
        try:
            counts["mutants"] += 1
            verdict = ""
            if run(["cmake", "--build", "--preset", "default", jobs, "--target", "monkey"],
                   src, log) != 0:
                counts["not built"] += 1
                verdict = "does not build"
            else:
                failures = run_monkey(monkey, env, args.share)
                if failures:
                    counts["monkey"] += 1
                    share = f" {len(failures)}/200 seeds" if args.share else ""
                    verdict = f"killed by the monkey{share}: {failures[0][:160]}"
                elif run(["cmake", "--build", "--preset", "default", jobs], src, log) != 0:
                    counts["not built"] += 1
                    verdict = "does not build"
                elif run(["ctest", "--preset", "default", jobs, "--stop-on-failure"], src,
                         log) != 0:
                    counts["suite"] += 1
                    verdict = "missed by the monkey, killed by the suite"
                elif mutant.code() in EQUIVALENT:
                    counts["equivalent"] += 1
                    verdict = f"equivalent: {EQUIVALENT[mutant.code()]}"
                else:
                    counts["survived"] += 1
                    survivors.append(i)
                    verdict = "SURVIVED the whole suite"
            print(f"{i:4} {mutant.describe()}\n     {verdict}")
            sys.stdout.flush()
        finally:
            with open(os.path.join(src, mutant.path), "w", encoding="utf-8") as f:
                f.write(original)
    built = counts["mutants"] - counts["not built"]
    killable = built - counts["equivalent"]
    print(f"\n{counts['mutants']} mutants in {time.monotonic() - started:.0f} s; "
          f"{counts['not built']} did not build; of the {built} built, "
          f"{counts['equivalent']} are equivalent.")
    if killable:
        print(f"Killed by the monkey alone: {counts['monkey']} of {killable} "
              f"({100 * counts['monkey'] / killable:.1f} %); by the whole suite: "
              f"{counts['monkey'] + counts['suite']} of {killable}; "
              f"survived: {counts['survived']}")
    for i in survivors:
        mutant = mutants[i - 1]
        print(f"survived: {i:4} {mutant.describe()}\n"
              f"      now: {mutant.new.strip()}")
    if stale:
        print(f"{len(stale)} equivalent entries match no mutant (listed at the start)")
    sys.exit(1 if counts["survived"] or stale else 0)


if __name__ == "__main__":
    main()
