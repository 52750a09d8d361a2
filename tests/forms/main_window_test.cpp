// The main window's events through its real controls: the age field, OK with
// and without a name, the hidden panel around OK, the status panel and the
// return timer.

#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "logic/RunState.h"
#include "tests/support/Controls.h"
#include "tests/support/ExpectedQString.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/TTimer.h"

#include <QTest>

namespace {

const QString Refusal = ExpectedText(Expected::Refusal);
const QString Missed = ExpectedText(Expected::MissedOk);
const QString FirstNag = ExpectedText(Expected::NameNagReplies[0]);
// The title of a window, while the three above are texts of messages. The list from Seen() holds
// both kinds, so they can be compared in the same way.
const QString Offer = ExpectedText(Expected::OfferCaption);

} // namespace

// Each test types or clicks as a user would, then reads the result from the captions, from the
// windows that ModalAnswerer saw and from RunState. Answers are queued before the action that
// opens a window, because that action returns only when the window has closed. The expected counts
// start from zero, so every test relies on a freshly started program.
class MainWindowTest : public ProgramTest {
    Q_OBJECT

private slots:
    void ageField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("statusWhileTyping");
        QTest::addColumn<QString>("textAfterLeaving");
        QTest::addColumn<QString>("statusAfterLeaving");
        const QString kindergarten = QStringLiteral("Ты садик уже закончил???");
        // "20" is a teenager; "200" has no remark and leaves that standing.
        QTest::newRow("200 becomes 150")
            << "200" << QStringLiteral("Подросток...") << "150" << QStringLiteral("Ну ты даёшь!!!");
        // A number outside 10 to 150 stays as typed until the field is left, and is then replaced
        // by the nearer bound. The remark does not wait for that: 5 already gets the one for 10.
        QTest::newRow("5 becomes 10") << "5" << kindergarten << "10" << kindergarten;
        QTest::newRow("negative becomes 10") << "-7" << kindergarten << "10" << kindergarten;
        // Text that is no number gets the remark for 10 as well, but unlike 5 or -7 it is left
        // standing in the field.
        QTest::newRow("empty counts as 10") << "" << kindergarten << "" << kindergarten;
        QTest::newRow("letters count as 10") << "abc" << kindergarten << "abc" << kindergarten;
        QTest::newRow("100 stays") << "100" << QStringLiteral("И ещё сто проживёшь!!!") << "100"
                                   << QStringLiteral("И ещё сто проживёшь!!!");
    }

    // Checks two moments, before and after the Tab key, because the remark follows the typing
    // while the text is corrected only on leaving.
    void ageField() {
        QFETCH(QString, typed);
        QFETCH(QString, statusWhileTyping);
        QFETCH(QString, textAfterLeaving);
        QFETCH(QString, statusAfterLeaving);
        ProgramFixture::TypeAge(typed);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), statusWhileTyping);

        QTest::keyClick(Control<TSpinEdit>(Form1, "SpinEdit1"), Qt::Key_Tab);

        // Shows that Tab really moved the focus to OK, so that the two comparisons below are about
        // a field that has been left.
        QCOMPARE(QApplication::focusWidget(), Control<TButton>(Form1, "Button1"));
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), textAfterLeaving);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), statusAfterLeaving);
    }

    // A message box that comes to the front takes the focus from the field but
    // is no move within the window: the typed text stays until the user moves
    // on, and only then is it brought within bounds.
    void ageKeptWhileAMessageBoxIsInFront() {
        ProgramFixture::TypeAge("200");
        // Without the focus to begin with, the later check that the field lost it would prove
        // nothing.
        QVERIFY(Control<TSpinEdit>(Form1, "SpinEdit1")->hasFocus());
        // The timer has a reply to show only when the window is away from its home position.
        Form1->move(ProgramFixture::Home() + QPoint(40, 30));
        QString ageWhileBoxUp;
        bool fieldHadLostTheFocus = false;
        ModalAnswerer answerer;
        // The handler only records, and the checks follow once the box is gone. A failed check in
        // here would return before the box is dismissed, and the emit below would not come back.
        answerer.Then([&](QWidget* box) {
            fieldHadLostTheFocus = !Control<TSpinEdit>(Form1, "SpinEdit1")->hasFocus();
            ageWhileBoxUp = Control<TSpinEdit>(Form1, "SpinEdit1")->Text();
            Answers::Dismiss()(box);
        });

        emit Control<TTimer>(Form1, "Timer1")
            ->OnTimer(); // the return timer's reply comes to the front

        QVERIFY(answerer.AllAnswered());
        QVERIFY(fieldHadLostTheFocus);
        QCOMPARE(ageWhileBoxUp, QStringLiteral("200"));
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), QStringLiteral("200"));
        // The focus returns through events after the box has closed, so it is polled for.
        QTRY_VERIFY(Control<TSpinEdit>(Form1, "SpinEdit1")->hasFocus());
        // Tab is a move within the window, so now 200 is cut to 150.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), QStringLiteral("150"));
    }

    // The arrow key changes the number without leaving the field, so the remark for 13 has to come
    // from the change itself.
    void arrowsAnswerWithTheRemark() {
        ProgramFixture::TypeAge("12");
        QTest::keyClick(Control<TSpinEdit>(Form1, "SpinEdit1"), Qt::Key_Up);
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), QStringLiteral("13"));
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(),
                 QStringLiteral("Рости репа большая и толстая!"));
    }

    void okSeesTheAgeBroughtWithinBounds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("firstAge");
        QTest::newRow("5 is refused as 10") << "5" << Refusal << 10;
        // This row and the next mark the limit: 21 is still refused, 22 gets the offer. The rows
        // for 5 and 200 show that the age is corrected before it is judged and recorded.
        QTest::newRow("21 is refused") << "21" << Refusal << 21;
        QTest::newRow("22 opens the offer") << "22" << Offer << 22;
        QTest::newRow("200 opens the offer as 150") << "200" << Offer << 150;
    }

    void okSeesTheAgeBroughtWithinBounds() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, firstAge);
        // A name is needed to get as far as the age; without one OK answers with a nag.
        ProgramFixture::TypeName(QStringLiteral("Кузя"));
        ProgramFixture::TypeAge(typed);
        ModalAnswerer answerer;
        // One handler serves both outcomes. The offer is cancelled instead of accepted, so the
        // program goes on running, as the last two checks expect.
        answerer.Then([](QWidget* window) {
            if (window == Form2)
                ClickAt(Control<TButton>(Form2, "Button2")); // "Отменить"
            else
                Answers::Dismiss()(window);
        });

        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), QStringList{shown});
        // The cast gives QCOMPARE two operands of the same type, which it requires.
        QCOMPARE(int(RunState.FirstAge), firstAge);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Application->Terminated());
    }

    void okWithoutANameNags_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("starting text") << ExpectedText(Expected::NoName);
        QTest::newRow("empty") << QString();
    }

    void okWithoutANameNags() {
        QFETCH(QString, name);
        // The starting text is left untouched instead of being typed again, so that row tests a
        // field the user never entered.
        if (name != Control<TEdit>(Form1, "Edit1")->text())
            ProgramFixture::TypeName(name);
        QCOMPARE(Control<TEdit>(Form1, "Edit1")->text(), name);
        ModalAnswerer answerer;
        answerer.Then(Answers::Dismiss()).Then(Answers::Dismiss());

        ProgramFixture::PressOk();
        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(),
                 (QStringList{FirstNag, QStringLiteral("Слушай! Не дури. Как тебя зовут?")}));
        QCOMPARE(int(RunState.NameNagCount), 2);
        // No age was recorded, because both presses stopped at the missing name.
        QCOMPARE(int(RunState.FirstAge), 0);
    }

    void enterDoesNotPressOk_data() {
        QTest::addColumn<QString>("focused");
        QTest::newRow("in the name field") << "Edit1";
        QTest::newRow("in the age field") << "SpinEdit1";
    }

    // No name is given, so a press of OK would show a nag and raise the count to 1. An empty list
    // and a count of 0 therefore prove that the key did nothing to the button.
    void enterDoesNotPressOk() {
        QFETCH(QString, focused);
        auto* widget = Form1->findChild<QWidget*>(focused);
        QVERIFY(widget);
        widget->setFocus();
        ModalAnswerer answerer;

        QTest::keyClick(widget, Qt::Key_Return);
        // Qt reports the Enter key of the number pad under a key code of its own, so both are
        // tried.
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);

        QCOMPARE(answerer.Seen(), QStringList{});
        QCOMPARE(int(RunState.NameNagCount), 0);
    }

    void clickNearOk_data() {
        QTest::addColumn<QPoint>("offset"); // from the button's top-left corner
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("missed");
        // The button is 41 x 25.
        QTest::newRow("10 px left of OK") << QPoint(-10, 12) << Missed << true;
        // Inside the button x runs from 0 to 40 and y from 0 to 24. So 50 lies 10 px past the
        // right edge, -1 directly above the top and 28 four px below the last row.
        QTest::newRow("10 px right of OK") << QPoint(50, 12) << Missed << true;
        QTest::newRow("just above OK") << QPoint(20, -1) << Missed << true;
        QTest::newRow("just below OK") << QPoint(20, 28) << Missed << true;
        QTest::newRow("on OK") << QPoint(20, 12) << FirstNag << false;
    }

    void clickNearOk() {
        QFETCH(QPoint, offset);
        QFETCH(QString, shown);
        QFETCH(bool, missed);
        ModalAnswerer answerer;
        answerer.Then(Answers::Dismiss());

        ClickAt(Form1, Control<TButton>(Form1, "Button1")->pos() + offset);

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), QStringList{shown});
        QCOMPARE(RunState.MissedOk, missed);
        // A miss is answered on its own and does not count as a nag; a hit without a name does.
        QCOMPARE(int(RunState.NameNagCount), missed ? 0 : 1);
    }

    void clickOnStatusTextIsAClickOnThePanel() {
        // The name puts a caption on the panel, so there is text under the click.
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(),
                 QStringLiteral("А! Васёк, это же ты!!!"));
        ModalAnswerer answerer;
        answerer.Then(Answers::Dismiss());

        ClickAt(Control<TPanel>(Form1, "Panel1")); // the caption is centred on the panel

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), QStringList{QStringLiteral("Ненадо! Не щёлкай по мне.")});
        QCOMPARE(int(RunState.PanelClickCount), 1);
    }

    void returnTimer_data() {
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("moved away")
            << QPoint(40, -30) << QStringList{ExpectedText(Expected::MoveBackReplies[0])};
        QTest::newRow("at home") << QPoint(0, 0) << QStringList{};
    }

    void returnTimer() {
        QFETCH(QPoint, moveBy);
        QFETCH(QStringList, shown);
        const QPoint home = ProgramFixture::Home();
        Form1->move(home + moveBy);
        // Starts true, so the row with a reply fails if the handler did not run or the timer was
        // still on.
        bool timerOnDuringReply = true;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            timerOnDuringReply = Control<TTimer>(Form1, "Timer1")->Enabled();
            Answers::Dismiss()(window);
        });

        // The tick is emitted by hand, so the test does not wait for the interval.
        emit Control<TTimer>(Form1, "Timer1")->OnTimer();

        // In the row at home the queued answer stays unused, which is why AllAnswered is not asked
        // here. The empty list shows that no window came up.
        QCOMPARE(answerer.Seen(), shown);
        QCOMPARE(Form1->pos(), home);
        QCOMPARE(RunState.MoveCount, int(shown.size()));
        if (!shown.isEmpty())
            QVERIFY(!timerOnDuringReply); // no second tick while the reply is up
        // The timer must be on again after the reply, or the window would be brought back only
        // once.
        QVERIFY(Control<TTimer>(Form1, "Timer1")->Enabled());
    }
};

MORVISK_TEST_SUITE(MainWindowTest);

#include "main_window_test.moc"
