#!/usr/bin/python3
"""Measures the monkey: plants known faults in the program, one at a time, and
runs the monkey alone against each, as CI runs it (200 seeds x 300 actions).

    python3 tests/monkey/plants.py [--work DIR] [--jobs N] [PLANT_NUMBER...]

The program is copied from the working tree into DIR (default
/tmp/morvisk-plants); nothing in the repository is changed. Prints one line
per plant, caught or missed, with the monkey's first complaint, and exits
non-zero if any plant was missed or could not be planted.
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scratch_copy import copy_tracked_files, run  # noqa: E402

# (what the fault is, file, text in the program, what replaces it)
PLANTS = [
    ("panel limit 15", "logic/MainRules.cpp",
     "    if (const auto reply = NextReply(state.PanelClickCount, PanelReplies)) {",
     "    if (state.PanelClickCount == 14) {\n"
     "        ++state.PanelClickCount;\n"
     "        window.ShowMessage(std::string(PanelReplies[13]));\n"
     "    } else if (const auto reply = NextReply(state.PanelClickCount, PanelReplies)) {"),
    ("panel limit 13", "logic/MainRules.cpp",
     "    if (const auto reply = NextReply(state.PanelClickCount, PanelReplies)) {",
     "    if (const auto reply = state.PanelClickCount < 13\n"
     "                               ? NextReply(state.PanelClickCount, PanelReplies)\n"
     "                               : std::nullopt) {"),
    ("the return timer moves the window back after the 7th reply", "logic/MainRules.cpp",
     "    if (std::cmp_less(state.MoveCount, MoveBackReplies.size())) {",
     "    if (true) {"),
    ("the window never moved back", "logic/MainRules.cpp",
     "    if (std::cmp_less(state.MoveCount, MoveBackReplies.size())) {",
     "    if (false) {"),
    ("FirstAge never recorded", "logic/MainRules.cpp",
     "        state.FirstAge = static_cast<std::uint8_t>(age);",
     ""),
    ("FirstAge overwritten on every OK", "logic/MainRules.cpp",
     "    if (state.FirstAge == 0) {\n        state.FirstAge = static_cast<std::uint8_t>(age);",
     "    if (true) {\n        state.FirstAge = static_cast<std::uint8_t>(age);"),
    ("FirstAge recorded only after the offer closes", "logic/MainRules.cpp",
     "    if (state.FirstAge == 0) {\n        state.FirstAge = static_cast<std::uint8_t>(age);\n"
     "    }\n    if (age > 21) {\n        window.ShowOfferModal();",
     "    if (age > 21) {\n        window.ShowOfferModal();\n"
     "        if (state.FirstAge == 0)\n            state.FirstAge = static_cast<std::uint8_t>(age);"),
    ("refusal threshold 20 instead of 21", "logic/MainRules.cpp",
     "    if (age > 21) {", "    if (age > 20) {"),
    ("the nag always shows reply 1", "logic/MainRules.cpp",
     "NextReply(state.NameNagCount, NameNagReplies)) {\n"
     "            window.ShowMessage(std::string(*reply));",
     "NextReply(state.NameNagCount, NameNagReplies)) {\n"
     "            window.ShowMessage(std::string(NameNagReplies[0]));"),
    ("MissedOk never set", "logic/MainRules.cpp",
     "    state.MissedOk = true;", "    (void)state;"),
    ("\"Отменить\" not remembered", "logic/OfferRules.cpp",
     "    state.CancelPressed = true;", "    (void)state;"),
    ("the diagnosis not appended to the memo", "forms/Davoziv.cpp",
     "            F.FUi->Memo1->appendPlainText(QString::fromStdString(line));",
     "            (void)line;"),
    ("the return timer not switched off during its message box", "logic/MainRules.cpp",
     "    window.SetTimerEnabled(false);\n", ""),
    ("home at width / 3", "logic/MainRules.cpp",
     "monitor.Width / 2", "monitor.Width / 3"),
    ("the age remark for 16 to 17 narrowed to 16", "logic/MainTexts.cpp",
     "    {16, 17, ", "    {16, 16, "),
    ("no bounds on leaving the age field", "widgets/TSpinEdit.cpp",
     "    if (Bounded(value) != value)\n        setValue(value);", "    (void)value;"),
    # Once the offer's loop has ended: while the offer is open the main
    # window is beneath it and refuses to close.
    ("the main window closes after \"Отменить\"", "forms/Davoziv.cpp",
     "    OfferRules::Button2Click(RunState, *FWindow);",
     "    OfferRules::Button2Click(RunState, *FWindow);\n"
     "    QMetaObject::invokeMethod(qApp, [] {\n"
     "        for (QWidget* top : QApplication::topLevelWidgets())\n"
     "            if (top->objectName() == QLatin1String(\"Form1\"))\n"
     "                static_cast<TForm*>(top)->Close();\n"
     "    }, Qt::QueuedConnection);"),
    ("the unpacking dialog closes after 9 ticks", "forms/Progress.cpp",
     "ProgressBar1->value() >= 100", "ProgressBar1->value() >= 90"),
    ("the move-back reply always reply 1", "logic/MainRules.cpp",
     "    window.SetTimerEnabled(false);\n    window.ShowMessage(std::string(*reply));",
     "    window.SetTimerEnabled(false);\n    window.ShowMessage(std::string(MoveBackReplies[0]));"),
    ("the hidden panel's text with an extra \"!\"", "logic/MainTexts.h",
     "\"Косой! По кнопке попасть не можешь!\"", "\"Косой! По кнопке попасть не можешь!!\""),
    ("DiagnosisShown never set", "logic/OfferRules.cpp",
     "    state.DiagnosisShown = true;", ""),
    ("the nag counter steps by 2", "logic/MainRules.cpp",
     "NextReply(state.NameNagCount, NameNagReplies)) {\n",
     "NextReply(state.NameNagCount, NameNagReplies)) {\n            ++state.NameNagCount;\n"),
    ("the nickname of \"Андрей\" changed to \"Дрон!\"", "logic/NickNames.cpp",
     "{\"Андрей\", \"Дрон\"},", "{\"Андрей\", \"Дрон!\"},"),
    ("the greeting not updated for names of 20 or more characters", "forms/Main.cpp",
     "void TForm1::Edit1Change() {\n",
     "void TForm1::Edit1Change() {\n    if (FUi->Edit1->text().size() >= 20)\n        return;\n"),
    ("the return timer not switched on again after its box", "logic/MainRules.cpp",
     "    window.SetTimerEnabled(true);\n", ""),
    ("FirstAge recorded on an OK without a name", "logic/MainRules.cpp",
     "    if (!IsName(window.Name())) {\n",
     "    if (!IsName(window.Name())) {\n        if (state.FirstAge == 0)\n"
     "            state.FirstAge = static_cast<std::uint8_t>(window.Age());\n"),
    # The monkey's former blind spots.
    ("nag limit 9", "logic/MainRules.cpp",
     "        if (const auto reply = NextReply(state.NameNagCount, NameNagReplies)) {",
     "        if (const auto reply = state.NameNagCount < 9\n"
     "                                   ? NextReply(state.NameNagCount, NameNagReplies)\n"
     "                                   : std::nullopt) {"),
    ("the doubted age from a first age of 30", "logic/Diagnosis.cpp",
     "firstAge > 30", "firstAge >= 30"),
    ("a return timer of 2000 ms", "forms/Main.cpp",
     "TTimer(3000, true, this)", "TTimer(2000, true, this)"),
    ("the options lists start at their second item", "forms/Options.cpp",
     "    setupUi(this);\n",
     "    setupUi(this);\n    ComboBox1->setCurrentIndex(1);\n    ComboBox2->setCurrentIndex(1);\n"),
    ("the return timer looks at the left edge alone", "logic/MainRules.cpp",
     "window.Left() == state.HomeLeft && window.Top() == state.HomeTop",
     "window.Left() == state.HomeLeft"),
    ("a window-manager move undone at once", "forms/Main.cpp",
     "    Edit1->selectAll();\n",
     "    Edit1->selectAll();\n"
     "    struct TUndoMove : QObject {\n"
     "        using QObject::QObject;\n"
     "        bool eventFilter(QObject*, QEvent* event) override {\n"
     "            if (event->type() == QEvent::Move && RunState.MoveCount < 7 &&\n"
     "                (Form1->Left() != RunState.HomeLeft || Form1->Top() != RunState.HomeTop)) {\n"
     "                Form1->SetLeft(RunState.HomeLeft);\n"
     "                Form1->SetTop(RunState.HomeTop);\n"
     "            }\n"
     "            return false;\n"
     "        }\n"
     "    };\n"
     "    installEventFilter(new TUndoMove(this));\n"),
    ("the refusal also opens the offer", "logic/MainRules.cpp",
     "        window.ShowMessage(std::string(MainTexts::AgeRefusal));",
     "        window.ShowMessage(std::string(MainTexts::AgeRefusal));\n        window.ShowOfferModal();"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", default="/tmp/morvisk-plants")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("plants", nargs="*", type=int)
    args = parser.parse_args()
    repo = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                          text=True, check=True, cwd=os.path.dirname(os.path.abspath(__file__))
                          ).stdout.strip()
    src = os.path.join(args.work, "src")
    log = os.path.join(args.work, "build.log")
    copy_tracked_files(repo, src)
    if run(["cmake", "--preset", "default"], src, log) != 0:
        sys.exit(f"configuring the copy failed: see {log}")
    build = ["cmake", "--build", "--preset", "default", f"-j{args.jobs}", "--target", "monkey"]
    if run(build, src, log) != 0:
        sys.exit(f"the unplanted copy does not build: see {log}")
    monkey = os.path.join(src, "build", "tests", "monkey", "monkey")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    chosen = args.plants or range(1, len(PLANTS) + 1)
    missed = 0
    for number in chosen:
        what, path, old, new = PLANTS[number - 1]
        target = os.path.join(src, path)
        original = open(target, encoding="utf-8").read()
        if original.count(old) != 1:
            print(f"{number:2} NOT PLANTED  {what}: the text to change is not in {path} once")
            missed += 1
            continue
        try:
            with open(target, "w", encoding="utf-8") as f:
                f.write(original.replace(old, new))
            if run(build, src, log) != 0:
                print(f"{number:2} NOT BUILT    {what}: see {log}")
                missed += 1
                continue
            # Four slices of 50 seeds side by side, as ctest runs them.
            slices = [subprocess.Popen([monkey, "--first-seed", str(first), "--seeds", "50",
                                        "--actions", "300"], env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
                      for first in (1, 51, 101, 151)]
            outputs = [s.communicate(timeout=900)[0] for s in slices]
            failures = [line for out in outputs for line in out.splitlines()
                        if " FAILED at action " in line]
            caught = any(s.returncode != 0 for s in slices)
            if caught:
                first = failures[0] if failures else "the monkey failed"
                print(f"{number:2} caught {len(failures):3}/200  {what}\n     {first[:220]}")
            else:
                print(f"{number:2} MISSED         {what}")
                missed += 1
        finally:
            with open(target, "w", encoding="utf-8") as f:
                f.write(original)
        sys.stdout.flush()
    run(build, src, log)
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
