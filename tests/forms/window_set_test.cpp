// The five windows as start-up leaves them: names, sizes and captions, the
// main window's starting state and tab order, which windows accept a close
// request, and what screen readers are told.

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "logic/RunState.h"
#include "tests/support/Controls.h"
#include "tests/support/ExpectedQString.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/TTimer.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QTest>

// Checks the program's forms through the global form pointers and through controls looked up by
// name, comparing live widget state with expected values. Qt Test runs each private slot as a
// test, and a slot with a matching "_data" function runs once for each row that function adds.
// Where a step opens a modal window, a ModalAnswerer is given its answers beforehand, and
// AllAnswered() afterwards shows that the expected windows really came.
class WindowSetTest : public ProgramTest {
    Q_OBJECT

private slots:
    // The column names and types here must match the QFETCH lines in windows(), which look each
    // value up by name. The three rows with a false closeBox are the same forms that
    // dialogsRefuseCloseRequests() tries to close.
    void windows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("main") << "Form1"
                              << "TForm1" << QSize(312, 195) << ExpectedText(Expected::MainCaption)
                              << true;
        QTest::newRow("offer") << "Form2"
                               << "TForm2" << QSize(536, 357)
                               << ExpectedText(Expected::OfferCaption) << true;
        QTest::newRow("options") << "Form3"
                                 << "TForm3" << QSize(192, 191) << QStringLiteral("Параметры")
                                 << false;
        QTest::newRow("unpacking")
            << "Form4"
            << "TForm4" << QSize(266, 31) << QStringLiteral("Распаковка рисунков...") << false;
        QTest::newRow("about") << "Form5"
                               << "TForm5" << QSize(298, 141) << QStringLiteral("О программе")
                               << false;
    }

    void windows() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QSize, clientSize);
        QFETCH(QString, title);
        QFETCH(bool, closeBox);
        TForm* form = ProgramFixture::Form(name);
        QVERIFY(form);
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
        // QWidget's size() leaves out the window frame, so it can be compared with the client size
        // directly. With the minimum and maximum equal to it as well, the user has no room to
        // resize the window.
        QCOMPARE(form->size(), clientSize);
        QCOMPARE(form->minimumSize(), clientSize); // fixed size
        QCOMPARE(form->maximumSize(), clientSize);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->CloseBox(), closeBox);
        // Only the main window is shown by start-up; the rest wait to be shown modally.
        QCOMPARE(form->isVisible(), name == QLatin1String("Form1"));
    }

    void mainWindowStartsAtHomeWithNameSelected() {
        QCOMPARE(Form1->pos(), ProgramFixture::Home());
        // The home position kept in RunState has to agree with where the window actually stands.
        QCOMPARE(QPoint(RunState.HomeLeft, RunState.HomeTop), ProgramFixture::Home());
        QCOMPARE(QApplication::focusWidget(), Control<TEdit>(Form1, "Edit1"));
        QCOMPARE(Control<TEdit>(Form1, "Edit1")->text(), ExpectedText(Expected::NoName));
        // Selected text equal to the whole text means the entire starting name is selected, which
        // typingReplacesTheStartingName() depends on.
        QCOMPARE(Control<TEdit>(Form1, "Edit1")->selectedText(), ExpectedText(Expected::NoName));
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(),
                 ExpectedText(Expected::StartingAge));
        // Filling in the starting texts raised no change.
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), QString());
        // Form1 and Form4 each have a control named Timer1, so the form argument decides which one
        // is checked: the main window's is already running, the other is set up but idle.
        QVERIFY(Control<TTimer>(Form1, "Timer1")->Enabled());
        QCOMPARE(Control<TTimer>(Form1, "Timer1")->Interval(), 3000);
        QCOMPARE(Control<TTimer>(Form4, "Timer1")->Interval(), 400);
        QVERIFY(!Control<TTimer>(Form4, "Timer1")->Enabled());
    }

    // Nothing is cleared before typing: the first letter replaces the selected starting name.
    // Without that selection the field would hold more than "Оля". The caption then shows that the
    // edit reached the status panel, which turns "Оля" into "Олька".
    void typingReplacesTheStartingName() {
        QCOMPARE(QApplication::focusWidget(), Control<TEdit>(Form1, "Edit1"));
        TypeText(Control<TEdit>(Form1, "Edit1"), QStringLiteral("Оля"));
        QCOMPARE(Control<TEdit>(Form1, "Edit1")->text(), QStringLiteral("Оля"));
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(),
                 QStringLiteral("А! Олька, это же ты!!!"));
    }

    // Three Tabs give four entries, the starting focus and one after each press, so a last entry
    // equal to the first proves that the cycle closes.
    void mainWindowTabOrder() {
        // The two panels take no focus; Tab comes round to the name again.
        QCOMPARE(FocusAfterTabs(3),
                 (QStringList{"Form1.Edit1", "Form1.SpinEdit1", "Form1.Button1", "Form1.Edit1"}));
    }

    void mainWindowCloseBoxEndsTheProgram() {
        // Whatever happened before: here a nag and a poke at the status panel.
        ModalAnswerer answerer;
        // Queued before the clicks, because a modal window runs its own event loop and holds up
        // the code that opened it until it is answered. One answer is for PressOk(), the other for
        // the click on the panel.
        answerer.Then(Answers::Dismiss()).Then(Answers::Dismiss());
        ProgramFixture::PressOk();
        ClickAt(Control<TPanel>(Form1, "Panel1"));
        QVERIFY(answerer.AllAnswered());
        // Checked before close() so that the true value below can only come from closing the
        // window.
        QVERIFY(!Application->Terminated());

        Form1->close();

        QVERIFY(Application->Terminated());
        QVERIFY(!Form1->isVisible());
    }

    void dialogsRefuseCloseRequests_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("options") << "Form3";
        QTest::newRow("unpacking") << "Form4";
        QTest::newRow("about") << "Form5";
    }

    void dialogsRefuseCloseRequests() {
        QFETCH(QString, name);
        TForm* form = ProgramFixture::Form(name);
        QVERIFY(form);
        // Starts at -1, which is not mrNone, so the comparison below cannot pass on a value that
        // was never recorded.
        int resultAfterClose = -1;
        bool visibleAfterClose = false;
        ModalAnswerer answerer;
        // Results are only recorded here and compared after ShowModal() returns. A failing
        // QCOMPARE inside the lambda would return from it before ForceClose(), leaving the modal
        // window open.
        answerer.Then([&](QWidget* window) {
            window->close();
            resultAfterClose = form->ModalResult();
            visibleAfterClose = window->isVisible();
            // The window is expected to survive close(), so it has to be ended another way. The
            // result and visibility are read first, while they still reflect the refused request
            // alone.
            ForceClose(window);
        });

        form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterClose, int(mrNone));
        QVERIFY(visibleAfterClose);
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("name field") << "Edit1" << QStringLiteral("Привет !!! Как тебя зовут?");
        QTest::newRow("age field") << "SpinEdit1" << QStringLiteral("А сколько тебе лет?");
    }

    void accessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, accessibleName);
        // findChild() searches by object name through all descendants and gives null when there is
        // no match, hence the check before the widget is used.
        auto* widget = Form1->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Named after the group box around it, as a screen reader would read it.
        QCOMPARE(qobject_cast<QGroupBox*>(widget->parentWidget())->title(), accessibleName);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    }

    // Typing "Вася" changes the panel's caption to a remark with "Васёк", and the accessible name
    // has to follow that caption rather than stay fixed.
    void statusPanelIsReadByItsCaption() {
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Control<TPanel>(Form1, "Panel1"));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("А! Васёк, это же ты!!!"));
    }

    void memoTextIsReadable() {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Control<QPlainTextEdit>(Form2, "Memo1"));
        QVERIFY(accessible);
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        // The end offset is exclusive, so 0 to characterCount() covers the whole memo: three lines
        // joined by two line breaks, with none after the last.
        QCOMPARE(text->text(0, text->characterCount()),
                 ExpectedText(Expected::MemoStart[0]) + u'\n' +
                     ExpectedText(Expected::MemoStart[1]) + u'\n' +
                     ExpectedText(Expected::MemoStart[2]));
    }
};

MORVISK_TEST_SUITE(WindowSetTest);

#include "window_set_test.moc"
