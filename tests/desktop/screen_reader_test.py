#!/usr/bin/python3
"""A whole run of Morvisk done the way a screen reader user does it: every
text is read and every control is driven through the accessibility bus only.

Checks that window captions, group box captions, labels, button captions, the
status bar's caption, message box texts and the diagnosis memo can all be
read; that the name and age fields and the options lists carry their group
boxes' captions, the age field its value and bounds, the lists their chosen
items; that each new caption of the status bar is announced by a name-change
event; and that "Выход" ends the program.
Run it inside tests/desktop/with-desktop.sh: screen_reader_test.py PROGRAM
"""
import sys

import pyatspi
from gi.repository import GLib

from desktop_support import (TITLE, application, expect_exit, expected_text, expected_texts, fail,
                             find, message_box, press, press_ok, running, texts_of, wait_for)


def frame(app, caption, role=pyatspi.ROLE_DIALOG):
    """A window on the screen: the main window is a frame, every window shown
    modally over it a dialog."""
    return find(app, lambda n: n.getRole() == role and n.name == caption and
                n.getState().contains(pyatspi.STATE_SHOWING))


def showing_frame(app, caption, timeout=10, role=pyatspi.ROLE_DIALOG):
    return wait_for("the window %r as a %s" % (caption, "frame" if role == pyatspi.ROLE_FRAME else "dialog"),
                    lambda: frame(app, caption, role), timeout)


def names(node, role):
    found = []
    if node.getRole() == role:
        found.append(node.name)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found.extend(names(child, role))
    return found


def expect_names(node, role, expected):
    present = names(node, role)
    missing = [name for name in expected if name not in present]
    if missing:
        fail("missing %r; present: %r" % (missing, present))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


class NameChanges:
    """The names that name-change events announced for status bars."""

    def __init__(self):
        self.announced = []
        pyatspi.Registry.registerEventListener(self.heard, "object:property-change:accessible-name")

    def heard(self, event):
        # The event carries the object; its name is read as it arrives.
        if event.source.getRole() == pyatspi.ROLE_STATUS_BAR:
            self.announced.append(event.source.name)

    def announced_name(self, name):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return name in self.announced


def status_bar_says(window, caption):
    bar = find(window, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    return bar is not None and bar.name == caption


def answer_box(app, expected):
    box = wait_for("a message box saying %r" % expected, lambda: message_box(app), 10)
    if expected not in texts_of(box):
        fail("message box says %r, expected %r" % (texts_of(box), expected))
    press_ok(box)
    wait_for("the message box to close", lambda: message_box(app) is None, 10)


def main():
    with running(sys.argv[1]) as program:
        app = wait_for("the program on the accessibility bus", application, 20)
        changes = NameChanges()
        main_window = showing_frame(app, TITLE, role=pyatspi.ROLE_FRAME)
        expect_names(main_window, pyatspi.ROLE_PANEL,
                     ["Привет !!! Как тебя зовут?", "А сколько тебе лет?"])
        expect_names(main_window, pyatspi.ROLE_PUSH_BUTTON, ["OK"])
        name = find(main_window, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        age = find(main_window, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
        if name.name != "Привет !!! Как тебя зовут?" or age.name != "А сколько тебе лет?":
            fail("fields are named %r and %r" % (name.name, age.name))
        if (text_of(name) != expected_text("NoName") or
                text_of(age) != expected_text("StartingAge")):
            fail("fields start as %r and %r" % (text_of(name), text_of(age)))
        value = age.queryValue()
        if (value.currentValue, value.minimumValue, value.maximumValue) != (16, 10, 150):
            fail("the age field's value is %r in %r..%r" %
                 (value.currentValue, value.minimumValue, value.maximumValue))
        if not status_bar_says(main_window, ""):
            fail("no empty status bar at start")
        print("ok: main window, its captions and its fields", flush=True)

        press(main_window, "OK")
        answer_box(app, "Как тебя зовут?")
        print("ok: the nag reply is read from its message box", flush=True)

        name.queryEditableText().setTextContents("Андрей")
        wait_for("the greeting on the status bar",
                 lambda: status_bar_says(main_window, "А! Дрон, это же ты!!!"), 5)
        wait_for("the greeting announced",
                 lambda: changes.announced_name("А! Дрон, это же ты!!!"), 5)
        age.queryEditableText().setTextContents("25")
        wait_for("the age remark on the status bar",
                 lambda: status_bar_says(main_window, "Начало жизни..."), 5)
        wait_for("the age remark announced", lambda: changes.announced_name("Начало жизни..."), 5)
        if age.queryValue().currentValue != 25:
            fail("the age field's value is %r after typing 25" % age.queryValue().currentValue)
        print("ok: the status bar's caption follows the fields and is announced", flush=True)

        press(main_window, "OK")
        offer = showing_frame(app, expected_text("OfferCaption"))
        expect_names(offer, pyatspi.ROLE_PANEL, ["Выбетите то, что следует сделать"])
        expect_names(offer, pyatspi.ROLE_PUSH_BUTTON, ["Просмотреть", "Отменить"])
        press(offer, "Просмотреть")

        options = showing_frame(app, "Параметры")
        expect_names(options, pyatspi.ROLE_PANEL, ["Коллекция рисунков", "Размер рисунка"])
        # Each list is named after its group box and reads out its choice.
        for caption, choice in (("Коллекция рисунков", "№1. Лёгкий стиль"),
                                ("Размер рисунка", "Маленькие пиктограммы")):
            box = find(options, lambda n: n.getRole() == pyatspi.ROLE_PANEL and n.name == caption)
            expect_names(box, pyatspi.ROLE_COMBO_BOX, [caption])
            chosen = text_of(find(box, lambda n: n.getRole() == pyatspi.ROLE_COMBO_BOX))
            if chosen != choice:
                fail("the list %r says %r, expected %r" % (caption, chosen, choice))
        press(options, "OK")
        showing_frame(app, "Распаковка рисунков...")
        print("ok: offer, options and unpacking windows", flush=True)

        diagnosis = showing_frame(app, expected_text("DiagnosisCaption"), timeout=15)
        memo = wait_for("the diagnosis memo",
                        lambda: find(diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT), 5)
        if memo.name != "Диагноз":
            fail("the memo is named %r" % memo.name)
        lines = text_of(memo).split("\n")
        if lines[:4] != expected_texts("MemoStart") + [expected_text("D1")]:
            fail("the memo begins %r" % lines[:4])
        if lines[-1] != expected_text("D28") + "Дрон" + expected_text("D29"):
            fail("the memo ends %r" % lines[-1])
        print("ok: the diagnosis memo reads out", flush=True)

        press(diagnosis, "О программе")
        # Texts and a button only: read as a message box is.
        about = showing_frame(app, "О программе", role=pyatspi.ROLE_ALERT)
        expect_names(about, pyatspi.ROLE_LABEL,
                     ["Программа:", "Morvisk (need for...)", "Создатель:", "Сентябрь 2002"])
        press(about, "OK")
        wait_for("the about box to close", lambda: frame(app, "О программе", pyatspi.ROLE_ALERT) is None, 5)

        press(diagnosis, "Выход")
        expect_exit(program, "\"Выход\"")
        print("ok: \"Выход\" ends the program", flush=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
