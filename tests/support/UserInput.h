#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// The user's hands, for windows driven in a test.

// Types text into the widget one character per key press. Works for any
// letters, Cyrillic included (QTest::keyClicks takes ASCII only).
void TypeText(QWidget* widget, const QString& text);

// A left click at `pos` inside `widget` (its centre by default), delivered to
// the window so that whatever lies on top at that point receives it, focus
// moving on the press, as with a real mouse. Does nothing to a hidden widget.
void ClickAt(QWidget* widget, QPoint pos = QPoint(-1, -1));

// What a screen reader's "press" does to a control: its accessibility
// action. Fails the test where the control offers none.
void AccessiblePress(QWidget* widget);

// Where the focus is and goes: the focused control as "Window.Control" (by
// object names), then after each of `presses` Tab key presses. Stops early
// when nothing has the focus.
QStringList FocusAfterTabs(int presses);
