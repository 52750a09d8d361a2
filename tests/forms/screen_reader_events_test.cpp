// What the windows tell a screen reader, checked where the accessibility
// bridge would hear it: the events raised, the roles and the text runs.
// Qt raises accessibility events only on a platform with a bridge, so this
// suite runs on a private X display (Orca itself listens in another test).

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "tests/support/Controls.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/TBitBtn.h"
#include "widgets/TButton.h"
#include "widgets/TComboBox.h"
#include "widgets/TEdit.h"
#include "widgets/TSpinEdit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// One event as it was when raised. Role and name are copied at once, because the object may be
// renamed or destroyed before a test looks; the QPointer then reads null instead of dangling.
struct THeard {
    QAccessible::Event Type;
    QPointer<QObject> Object;
    // For an event about a whole object Qt leaves this at -1; for an item in a list it is the
    // item's index.
    int Child;
    QAccessible::Role Role;
    QString Name;
};

// Qt takes the update handler as a plain function pointer, which can carry no context, so the
// handler finds its list here. It is set only while a TListening lives, and there is room for one
// at a time.
QList<THeard>* Heard = nullptr;

// Needs Heard to be set. An object without an accessible interface is still recorded, with NoRole
// and an empty name.
void Record(QAccessibleEvent* event) {
    QAccessibleInterface* target = event->accessibleInterface();
    Heard->append({event->type(), event->object(), event->child(),
                   target ? target->role() : QAccessible::NoRole,
                   target ? target->text(QAccessible::Name) : QString()});
}

// Accessibility on, as with a screen reader running, every event recorded
// instead of sent to the bridge.
class TListening {
public:
    // The list is put in place before the handler, and the handler before accessibility is
    // switched on, so no event can arrive with nowhere to go. The destructor undoes the steps in
    // reverse.
    TListening() {
        Heard = &FHeard;
        QAccessible::installUpdateHandler(Record);
        QAccessible::setActive(true);
    }
    ~TListening() {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        Heard = nullptr;
    }
    // A copy would leave Heard pointing at the first object's list, and whichever was destroyed
    // first would stop the recording for both.
    TListening(const TListening&) = delete;
    TListening& operator=(const TListening&) = delete;

    // Asks only whether such an event came at least once: order and repeats don't count, and the
    // name must match in full.
    bool HeardShow(QAccessible::Role role, const QString& name) const {
        for (const THeard& heard : FHeard)
            if (heard.Type == QAccessible::ObjectShow && heard.Role == role && heard.Name == name)
                return true;
        return false;
    }

private:
    QList<THeard> FHeard;
};

// Null both for a widget with no accessible interface and for one whose interface offers no text,
// so callers need a single check.
QAccessibleTextInterface* TextOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

// The diagnosis memo as shown after an unpacking, and what its keys and its
// text interface do there, by the checks run while it shows.
void WithDiagnosisShown(const std::function<void(QPlainTextEdit*)>& checks) {
    ModalAnswerer answerer;
    answerer
        .Then([&](QWidget*) {
            ClickAt(Control<TButton>(Form2, "Button1")); // "Просмотреть"
            QCoreApplication::processEvents();
            checks(Control<QPlainTextEdit>(Form2, "Memo1"));
            ClickAt(Control<TBitBtn>(Form2, "BitBtn2")); // "Выход"
        })
        .Then(Answers::Click("BitBtn1"))
        .Then(ProgramFixture::FinishUnpacking);
    ProgramFixture::TypeName(QStringLiteral("Петя"));
    ProgramFixture::TypeAge("25");
    ProgramFixture::PressOk();
    QVERIFY(answerer.AllAnswered());
}

} // namespace

class ScreenReaderEventsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void eachRemarkAppearsAsANotification() {
        const TListening listening;
        auto* name = Control<TEdit>(Form1, "Edit1");
        name->setFocus();
        // With everything selected, the first typed letter replaces the old name instead of
        // joining it.
        name->selectAll();
        TypeText(name, QStringLiteral("Vasya"));
        const QString greeting = Control<QWidget>(Form1, "Panel1")->accessibleName();
        QVERIFY(!greeting.isEmpty());
        // The second check rebuilds the remark for the first letter alone: the greeting up to and
        // including its first quote, then V, then everything from the last quote on. A greeting of
        // the form x "Vasya" y thus gives x "V" y.
        QVERIFY2(listening.HeardShow(QAccessible::Notification, greeting), qPrintable(greeting));
        // Every prefix was a remark of its own, each announced as it came.
        QVERIFY(listening.HeardShow(QAccessible::Notification,
                                    greeting.left(greeting.indexOf(u'"') + 1) + u'V' +
                                        greeting.mid(greeting.lastIndexOf(u'"'))));
        // Announcing must not pull the keyboard away from the field being typed in.
        QCOMPARE(QApplication::focusWidget(), name);
        // The status bar keeps its role and is named by the remark.
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(Control<QWidget>(Form1, "Panel1"));
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QCOMPARE(bar->text(QAccessible::Name), greeting);
    }

    // One run, in Russian whatever the session's locale: screen readers
    // choose the voice's language by it.
    // Entered by the keyboard, the name field selects its whole text after a
    // screen reader is told of the focus, not before: the reader then says
    // the text once, as the focused field's, selected.
    void aFieldEnteredByTheKeyboardIsFocusedBeforeItsTextIsSelected_data() {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::newRow("Tab") << Qt::TabFocusReason;
        QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason;
    }

    void aFieldEnteredByTheKeyboardIsFocusedBeforeItsTextIsSelected() {
        QFETCH(Qt::FocusReason, reason);
        const TListening listening;
        auto* name = Control<TEdit>(Form1, "Edit1");
        Control<QWidget>(Form1, "SpinEdit1")->setFocus();
        name->deselect();
        Heard->clear();
        name->setFocus(reason);
        QCoreApplication::processEvents();
        QCOMPARE(name->selectedText(), name->text());
        qsizetype focus = -1;
        qsizetype selection = -1;
        for (qsizetype i = 0; i < Heard->size(); ++i) {
            const THeard& heard = Heard->at(i);
            if (heard.Object != name)
                continue;
            if (heard.Type == QAccessible::Focus && focus < 0)
                focus = i;
            if (heard.Type == QAccessible::TextSelectionChanged && selection < 0)
                selection = i;
        }
        QVERIFY2(focus >= 0, "the field was not told focused");
        QVERIFY2(selection > focus, "the text was selected before the field was told focused");
    }

    void fieldTextIsOneRussianRunOverTheWholeText_data() {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("name field") << QByteArray("Form1") << QByteArray("Edit1");
        QTest::newRow("age field") << QByteArray("Form1") << QByteArray("SpinEdit1");
        QTest::newRow("collection list") << QByteArray("Form3") << QByteArray("ComboBox1");
        QTest::newRow("diagnosis memo") << QByteArray("Form2") << QByteArray("Memo1");
    }

    void fieldTextIsOneRussianRunOverTheWholeText() {
        QFETCH(QByteArray, window);
        QFETCH(QByteArray, field);
        QAccessibleTextInterface* text = TextOf(
            Control<QWidget>(ProgramFixture::Form(QString::fromLatin1(window)), field.constData()));
        QVERIFY(text);
        const int length = text->characterCount();
        QVERIFY(length > 0);
        for (const int offset : {0, length - 1, length}) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->attributes(offset, &start, &end), QStringLiteral("language:ru;"));
            QCOMPARE(start, 0);
            QCOMPARE(end, length);
        }
        QVERIFY(text->text(0, length).size() == length);
    }

    void windowsShownModallyAreDialogsAndTheAboutBoxAMessage() {
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->role(), QAccessible::Window);
        QAccessible::Role about = QAccessible::NoRole;
        ModalAnswerer answerer;
        // Queued before ShowModal, which returns only once the window is closed. The role has to
        // be read in here, while the window is up as a modal one.
        answerer.Then([&](QWidget* window) {
            about = QAccessible::queryAccessibleInterface(window)->role();
            Answers::Click("BitBtn1")(window);
        });
        Form5->ShowModal();
        QVERIFY(answerer.AllAnswered());
        QCOMPARE(about, QAccessible::AlertMessage);

        QAccessible::Role options = QAccessible::NoRole;
        answerer.Then([&](QWidget* window) {
            options = QAccessible::queryAccessibleInterface(window)->role();
            Answers::Click("BitBtn1")(window);
        });
        Form3->ShowModal();
        QVERIFY(answerer.AllAnswered());
        QCOMPARE(options, QAccessible::Dialog);
    }

    void aClosedListReportsItsNewChoice() {
        const TListening listening;
        int before = -1;
        int after = -1;
        bool focusOnTheChoice = false;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            auto* list = Control<TComboBox>(window, "ComboBox2");
            list->setFocus();
            before = list->currentIndex();
            QTest::keyClick(list, Qt::Key_Down);
            after = list->currentIndex();
            // The list stays closed, so its view is not on screen; the new choice is told by a
            // Focus event on the view whose child is the new index.
            for (const THeard& heard : *Heard)
                if (heard.Type == QAccessible::Focus && heard.Object == list->view() &&
                    heard.Child == after)
                    focusOnTheChoice = true;
            QCOMPARE(QApplication::focusWidget(), list);
            Answers::Click("BitBtn1")(window);
        });
        Form3->ShowModal();
        QVERIFY(answerer.AllAnswered());
        // Had the answer not run, both would still be -1 and this would fail.
        QCOMPARE(after, before + 1);
        QVERIFY(focusOnTheChoice);
    }

    // Read-only, the memo still has a caret that the reading keys move, and
    // they change nothing of its text.
    void theMemosReadingKeysMoveItsCaret() {
        QString before;
        QString after;
        QList<int> caret;
        WithDiagnosisShown([&](QPlainTextEdit* memo) {
            memo->setFocus();
            before = memo->toPlainText();
            for (const QKeyCombination keys :
                 {Qt::ControlModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_Home,
                  QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_End),
                  QKeyCombination(Qt::Key_PageDown), QKeyCombination(Qt::Key_PageUp)}) {
                QTest::keyClick(memo, keys.key(), keys.keyboardModifiers());
                caret.append(TextOf(memo)->cursorPosition());
            }
            after = memo->toPlainText();
        });
        QCOMPARE(after, before);
        const int length = static_cast<int>(before.size());
        const int secondLine = static_cast<int>(before.indexOf(u'\n')) + 1;
        QCOMPARE(caret, (QList<int>{length, 0, secondLine, secondLine, caret[4], 0}));
        QVERIFY2(caret[4] > secondLine, "Page Down did not move the caret");
    }

    // Each line the memo draws is a line for a screen reader, reported where
    // it is drawn: a long paragraph's wrapped lines one below the other.
    void theMemosLinesAreItsDrawnLines() {
        QList<QPair<QString, int>> lines; // each line's text and top edge
        int lineHeight = 0;
        int paragraphs = 0;
        WithDiagnosisShown([&](QPlainTextEdit* memo) {
            QAccessibleTextInterface* text = TextOf(memo);
            lineHeight = memo->fontMetrics().lineSpacing();
            paragraphs = memo->blockCount();
            for (int offset = 0, start = 0, end = 0; offset < text->characterCount();
                 offset = end) {
                lines.append({text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                              text->characterRect(start).top()});
                QCOMPARE(start, offset);
            }
        });
        QVERIFY2(lines.size() > paragraphs, "no paragraph of the memo wraps");
        for (qsizetype i = 1; i < lines.size(); ++i)
            QVERIFY2(lines[i].second == lines[i - 1].second + lineHeight,
                     qPrintable(QStringLiteral("line %1 (%2) at y=%3, the line before at y=%4")
                                    .arg(i + 1)
                                    .arg(lines[i].first)
                                    .arg(lines[i].second)
                                    .arg(lines[i - 1].second)));
    }
};

MORVISK_TEST_SUITE(ScreenReaderEventsTest);
#include "screen_reader_events_test.moc"
