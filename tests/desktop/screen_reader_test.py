#!/usr/bin/python3
"""A whole run of Morvisk done the way a screen reader user does it: every
text is read and every control is driven through the accessibility bus only,
each idea a named check on one run (named_checks.py), in this order.
Run it inside tests/desktop/with-desktop.sh, or in any session the
accessibility bus reaches (tests/wayland): screen_reader_test.py PROGRAM
"""
import pyatspi
from gi.repository import GLib

import named_checks
from desktop_support import (TITLE, application, expect_exit, expected_text, expected_texts, fail,
                             find, message_box, press, press_ok, texts_of, wait_for)


def frame(app, caption, role=pyatspi.ROLE_DIALOG):
    """A window on the screen: the main window is a frame, every window shown
    modally over it a dialog."""
    return find(app, lambda n: n.getRole() == role and n.name == caption and
                n.getState().contains(pyatspi.STATE_SHOWING))


def showing_frame(app, caption, timeout=10, role=pyatspi.ROLE_DIALOG):
    kind = "frame" if role == pyatspi.ROLE_FRAME else "dialog"
    return wait_for("the window %r as a %s" % (caption, kind),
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


def the_main_window_reads_its_captions_and_fields(run):
    run.app = app = wait_for("the program on the accessibility bus", application, 20)
    run.changes = NameChanges()
    run.main_window = showing_frame(app, TITLE, role=pyatspi.ROLE_FRAME)
    expect_names(run.main_window, pyatspi.ROLE_PANEL,
                 ["Привет !!! Как тебя зовут?", "А сколько тебе лет?"])
    expect_names(run.main_window, pyatspi.ROLE_PUSH_BUTTON, ["OK"])
    run.name = name = find(run.main_window, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
    run.age = age = find(run.main_window, lambda n: n.getRole() == pyatspi.ROLE_SPIN_BUTTON)
    if name.name != "Привет !!! Как тебя зовут?" or age.name != "А сколько тебе лет?":
        fail("fields are named %r and %r" % (name.name, age.name))
    if text_of(name) != expected_text("NoName") or text_of(age) != expected_text("StartingAge"):
        fail("fields start as %r and %r" % (text_of(name), text_of(age)))
    value = age.queryValue()
    if (value.currentValue, value.minimumValue, value.maximumValue) != (16, 10, 150):
        fail("the age field's value is %r in %r..%r" %
             (value.currentValue, value.minimumValue, value.maximumValue))
    if not status_bar_says(run.main_window, ""):
        fail("no empty status bar at start")


def the_nag_reply_is_read_from_its_message_box(run):
    press(run.main_window, "OK")
    expected = "Как тебя зовут?"
    box = wait_for("a message box saying %r" % expected, lambda: message_box(run.app), 10)
    if expected not in texts_of(box):
        fail("message box says %r, expected %r" % (texts_of(box), expected))
    press_ok(box)
    wait_for("the message box to close", lambda: message_box(run.app) is None, 10)


def expect_status_announced(run, caption):
    wait_for("%r on the status bar" % caption,
             lambda: status_bar_says(run.main_window, caption), 5)
    wait_for("%r announced" % caption, lambda: run.changes.announced_name(caption), 5)


def the_status_bar_follows_the_fields_and_is_announced(run):
    run.name.queryEditableText().setTextContents("Андрей")
    expect_status_announced(run, "А! Дрон, это же ты!!!")
    run.age.queryEditableText().setTextContents("25")
    expect_status_announced(run, "Начало жизни...")
    if run.age.queryValue().currentValue != 25:
        fail("the age field's value is %r after typing 25" % run.age.queryValue().currentValue)


def the_offer_options_and_unpacking_windows_read_their_captions(run):
    press(run.main_window, "OK")
    offer = showing_frame(run.app, expected_text("OfferCaption"))
    expect_names(offer, pyatspi.ROLE_PANEL, ["Выбетите то, что следует сделать"])
    expect_names(offer, pyatspi.ROLE_PUSH_BUTTON, ["Просмотреть", "Отменить"])
    press(offer, "Просмотреть")
    options = showing_frame(run.app, "Параметры")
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
    showing_frame(run.app, "Распаковка рисунков...")


def the_diagnosis_memo_reads_out(run):
    run.diagnosis = showing_frame(run.app, expected_text("DiagnosisCaption"), timeout=15)
    memo = wait_for("the diagnosis memo",
                    lambda: find(run.diagnosis, lambda n: n.getRole() == pyatspi.ROLE_TEXT), 5)
    if memo.name != "Диагноз":
        fail("the memo is named %r" % memo.name)
    lines = text_of(memo).split("\n")
    if lines[:4] != expected_texts("MemoStart") + [expected_text("D1")]:
        fail("the memo begins %r" % lines[:4])
    if lines[-1] != expected_text("D28") + "Дрон" + expected_text("D29"):
        fail("the memo ends %r" % lines[-1])


def the_about_box_reads_as_a_message_box(run):
    press(run.diagnosis, "О программе")
    # Texts and a button only: read as a message box is.
    about = showing_frame(run.app, "О программе", role=pyatspi.ROLE_ALERT)
    expect_names(about, pyatspi.ROLE_LABEL,
                 ["Программа:", "Morvisk (need for...)", "Создатель:", "Сентябрь 2002"])
    press(about, "OK")
    wait_for("the about box to close",
             lambda: frame(run.app, "О программе", pyatspi.ROLE_ALERT) is None, 5)


def exit_ends_the_program(run):
    press(run.diagnosis, "Выход")
    expect_exit(run.program, "\"Выход\"")


if __name__ == "__main__":
    named_checks.main([
        the_main_window_reads_its_captions_and_fields,
        the_nag_reply_is_read_from_its_message_box,
        the_status_bar_follows_the_fields_and_is_announced,
        the_offer_options_and_unpacking_windows_read_their_captions,
        the_diagnosis_memo_reads_out,
        the_about_box_reads_as_a_message_box,
        exit_ends_the_program,
    ])
