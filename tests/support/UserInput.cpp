/*
 * Turns a test's typing, clicking and tabbing into Qt Test events, sent at once and without a real
 * keyboard or mouse. Keys go to a given widget, clicks to the native window around it.
 */
#include "tests/support/UserInput.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

void TypeText(QWidget* widget, const QString& text) {
    // The key code says nothing here; the field takes the letter from the event's text.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void ClickAt(QWidget* widget, QPoint pos) {
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QWidget* window = widget->window();
    // A window that is not up cannot be clicked: leave the failure to the
    // test's own checks rather than abort the whole run.
    if (!widget->isVisible() || !window->windowHandle())
        return;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, pos));
}

void AccessiblePress(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A failing QVERIFY returns from this function only; the calling test runs on, already marked
    // as failed.
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QStringList FocusAfterTabs(int presses) {
    QStringList chain;
    for (int press = 0;; ++press) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        chain.append(focused->window()->objectName() + u'.' + focused->objectName());
        // Checked after the append, so two presses give up to three entries.
        if (press == presses)
            break;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return chain;
}
