// The modal flow from the main window's OK through the offer, the options and
// the unpacking to the diagnosis and the end of the program.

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

#include <QTest>

namespace {

const QString OfferTitle = ExpectedText(Expected::OfferCaption);
const QString OptionsTitle = QStringLiteral("Параметры");
const QString UnpackingTitle = QStringLiteral("Распаковка рисунков...");
const QString AboutTitle = QStringLiteral("О программе");

// The lines the memo holds to begin with. The diagnosis is appended below them, so the expected
// memos start with this list.
const QStringList StartingMemo = {ExpectedText(Expected::MemoStart[0]),
                                  ExpectedText(Expected::MemoStart[1]),
                                  ExpectedText(Expected::MemoStart[2])};

// A memo line joined from the expected pieces and the numbers and names
// between them.
QString Line(std::initializer_list<std::string> pieces) {
    // The pieces are joined as UTF-8 bytes and converted once at the end. For example {D18, "35",
    // D19} gives one line with the age between its two pieces.
    std::string line;
    for (const std::string& piece : pieces)
        line += piece;
    return QString::fromStdString(line);
}

// What the diagnosis window looked like once "Просмотреть" had done its work.
struct DiagnosisSeen {
    QString Title;
    QStringList MemoLines;
    // The flags start at false, the value that fails the checks, so a diagnosis that was never
    // looked at cannot pass.
    bool OfferHidden = false;
    bool AboutShown = false;
    bool ExitShown = false;
    bool MemoShown = false;
    bool ExitHasItsGlyph = false;
};

// To be called from a handler while the window is still open, since isVisible is false for every
// child of a closed window. The values are given by position and must keep the order of the fields
// in DiagnosisSeen.
DiagnosisSeen LookAtDiagnosis() {
    return {Form2->windowTitle(),
            Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText().split(QLatin1Char('\n')),
            !Control<QGroupBox>(Form2, "GroupBox1")->isVisible(),
            Control<TBitBtn>(Form2, "BitBtn1")->isVisible(),
            Control<TBitBtn>(Form2, "BitBtn2")->isVisible(),
            Control<QPlainTextEdit>(Form2, "Memo1")->isVisible(),
            !Control<TBitBtn>(Form2, "BitBtn2")->icon().isNull() &&
                Control<TBitBtn>(Form2, "BitBtn2")->iconSize() == QSize(18, 18)};
}

} // namespace

// Follows the chain of modal windows: OK on Form1 opens the offer on Form2, its Button1 leads
// through Form3 and Form4 to the diagnosis, again on Form2, and BitBtn2 there ends the program,
// while Button2 leads back to Form1. The windows are nested, so a handler that clicks Button1 is
// still running while the handlers queued after it answer the options and the unpacking.
class OfferFlowTest : public ProgramTest {
    Q_OBJECT

private slots:
    void typicalRunEndsWithExit() {
        // A listed name and an age over 30, one poke at the status panel.
        ProgramFixture::TypeName(QStringLiteral("Сергей"));
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(),
                 QStringLiteral("А! Серёга, это же ты!!!"));
        ProgramFixture::TypeAge("35");
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), QStringLiteral("Начало жизни..."));

        DiagnosisSeen diagnosis;
        ModalAnswerer answerer;
        // The steps stand in the order in which the windows open. The offer's handler, the second,
        // spans the four after it: its click on Button1 uses the options and unpacking steps, and
        // its two clicks on BitBtn1 use one step each for the about window.
        answerer.Then(Answers::Dismiss())
            .Then([&](QWidget*) {
                ClickAt(Control<TButton>(Form2, "Button1")); // "Просмотреть"
                // Read between the clicks, when the unpacking is over and the window has not yet
                // been closed.
                diagnosis = LookAtDiagnosis();
                ClickAt(Control<TBitBtn>(Form2,
                                         "BitBtn1")); // "О программе", as often as the user likes
                ClickAt(Control<TBitBtn>(Form2, "BitBtn1"));
                ClickAt(Control<TBitBtn>(Form2, "BitBtn2")); // "Выход"
            })
            .Then([](QWidget*) {
                // The rudest collection, the middle size.
                QTest::keyClick(Control<TComboBox>(Form3, "ComboBox1"), Qt::Key_Down);
                QTest::keyClick(Control<TComboBox>(Form3, "ComboBox1"), Qt::Key_Down);
                QTest::keyClick(Control<TComboBox>(Form3, "ComboBox2"), Qt::Key_Down);
                ClickAt(Control<TBitBtn>(Form3, "BitBtn1"));
            })
            .Then(ProgramFixture::FinishUnpacking)
            .Then(Answers::Click("BitBtn1"))
            .Then(Answers::Click("BitBtn1"));

        ClickAt(Control<TPanel>(Form1, "Panel1"));
        // Returns only after the whole chain has closed, so everything below sees the final state.
        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(),
                 (QStringList{QStringLiteral("Ненадо! Не щёлкай по мне."), OfferTitle, OptionsTitle,
                              UnpackingTitle, AboutTitle, AboutTitle}));
        // The lists start at index 0, so two Down keys give 2 and one gives 1. The choice can
        // still be read after the window has closed.
        QCOMPARE(Control<TComboBox>(Form3, "ComboBox1")->currentIndex(), 2);
        QCOMPARE(Control<TComboBox>(Form3, "ComboBox2")->currentIndex(), 1);
        QCOMPARE(diagnosis.Title, ExpectedText(Expected::DiagnosisCaption));
        QVERIFY(diagnosis.OfferHidden);
        QVERIFY(diagnosis.AboutShown);
        QVERIFY(diagnosis.ExitShown);
        QVERIFY(diagnosis.MemoShown);
        QVERIFY(diagnosis.ExitHasItsGlyph);
        using namespace Expected;
        // The age typed appears in the third added line, and the last uses the familiar form
        // "Серёга" that the status panel showed, not the typed "Сергей". The empty QString is a
        // blank line in the memo.
        const QStringList expectedMemo =
            StartingMemo +
            QStringList{Line({D1}),  Line({D12}), Line({D18, "35", D19}),    Line({D24}),
                        Line({D26}), QString(),   Line({D28, "Серёга", D29})};
        QCOMPARE(diagnosis.MemoLines, expectedMemo);
        QVERIFY(RunState.DiagnosisShown);
        // "Выход" closed the offer, and the main window's OK ended the program.
        QVERIFY(Application->Terminated());
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form2->isVisible());
    }

    void cancelledThenViewedDiagnosisHasTheCancelLine() {
        // A miss beside OK and a refusal at the starting age 16 on the way.
        ProgramFixture::TypeName(QStringLiteral("Петя"));
        QStringList memo;
        ModalAnswerer answerer;
        // Four presses or clicks on the main window open the first four of these: the miss, the
        // refusal, the cancelled offer and the second offer. The options and the unpacking then
        // open from inside the fourth handler.
        answerer.Then(Answers::Dismiss())
            .Then(Answers::Dismiss())
            .Then(Answers::Click("Button2")) // "Отменить"
            .Then([&](QWidget*) {
                ClickAt(Control<TButton>(Form2, "Button1"));
                // The memo is read before the next click, which closes the window and ends the
                // program.
                memo =
                    Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText().split(QLatin1Char('\n'));
                ClickAt(Control<TBitBtn>(Form2, "BitBtn2"));
            })
            .Then(Answers::Click("BitBtn1"))
            .Then(ProgramFixture::FinishUnpacking);

        ClickAt(Form1, Control<TButton>(Form1, "Button1")->pos() + QPoint(-10, 12));
        ProgramFixture::PressOk();
        ProgramFixture::TypeAge("25");
        ProgramFixture::PressOk();
        // Checked between the two presses: a cancel is remembered but ends nothing, so the offer
        // can be opened again.
        QVERIFY(RunState.CancelPressed);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Application->Terminated());
        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(),
                 (QStringList{ExpectedText(Expected::MissedOk), ExpectedText(Expected::Refusal),
                              OfferTitle, OfferTitle, OptionsTitle, UnpackingTitle}));
        using namespace Expected;
        // The line with two numbers shows that both ages are kept, the 16 from the refused press
        // and the 25 typed later.
        const QStringList expectedMemo =
            StartingMemo + QStringList{Line({D1}),
                                       Line({D2, D3, D4}),
                                       Line({D6, D7, "16", D8, "25", D9, D10, D11}),
                                       Line({D17}),
                                       Line({D22}),
                                       Line({D25}),
                                       QString(),
                                       Line({D28, "Петька", D29})};
        QCOMPARE(memo, expectedMemo);
        QVERIFY(Application->Terminated());
    }

    void closeBoxOnTheOfferIsNoCancel() {
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("22");
        // Set only by the second handler, so the test fails if the offer does not open again.
        bool offerStateAgain = false;
        ModalAnswerer answerer;
        // The first handler closes the window without pressing any of its buttons. The second
        // checks that it opens as an offer again, with the group box showing and the diagnosis
        // controls still hidden.
        answerer.Then([](QWidget* window) { window->close(); }).Then([&](QWidget* window) {
            offerStateAgain = window->windowTitle() == OfferTitle &&
                              Control<QGroupBox>(Form2, "GroupBox1")->isVisible() &&
                              !Control<QPlainTextEdit>(Form2, "Memo1")->isVisible() &&
                              !Control<TBitBtn>(Form2, "BitBtn1")->isVisible() &&
                              !Control<TBitBtn>(Form2, "BitBtn2")->isVisible();
            window->close();
        });

        ProgramFixture::PressOk();
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->isVisible());
        ProgramFixture::PressOk(); // the offer opens again

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), (QStringList{OfferTitle, OfferTitle}));
        QVERIFY(offerStateAgain);
        // This is the difference from Button2, which closes the offer too but sets CancelPressed.
        QVERIFY(!RunState.CancelPressed);
        QVERIFY(!RunState.DiagnosisShown);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Application->Terminated());
    }

    void offerFocusAndTabOrder() {
        QStringList order;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget*) {
            // The result holds the focus at the start and after each Tab, so two tabs give three
            // names. The third equals the first because the order wraps around after two buttons.
            order = FocusAfterTabs(2);
            // The offer has to be closed in here, or PressOk below would not return.
            ClickAt(Control<TButton>(Form2, "Button2"));
        });

        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("40");
        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        // The hidden memo and buttons take no part yet.
        QCOMPARE(order, (QStringList{"Form2.Button1", "Form2.Button2", "Form2.Button1"}));
    }

    void optionsStartOnOkWithFirstItems() {
        QString focused;
        QStringList collections;
        QStringList sizes;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget*) {
            // With no tabs the list holds just the starting focus. value(0) gives an empty string
            // for an empty list, where an index would be out of range.
            focused = FocusAfterTabs(0).value(0);
            for (int i = 0; i < Control<TComboBox>(Form3, "ComboBox1")->count(); ++i)
                collections.append(Control<TComboBox>(Form3, "ComboBox1")->itemText(i));
            for (int i = 0; i < Control<TComboBox>(Form3, "ComboBox2")->count(); ++i)
                sizes.append(Control<TComboBox>(Form3, "ComboBox2")->itemText(i));
            // OK is the default button: Enter answers it.
            if (QWidget* focusedWidget = QApplication::focusWidget())
                QTest::keyClick(focusedWidget, Qt::Key_Return);
        });

        // The options are opened directly, without the offer before them, so that the result of
        // the window can be read here.
        const int result = Form3->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(result, int(mrOk));
        QCOMPARE(focused, QStringLiteral("Form3.BitBtn1"));
        QCOMPARE(collections, (QStringList{QStringLiteral("№1. Лёгкий стиль"),
                                           QStringLiteral("№2. Средний стиль"),
                                           QStringLiteral("№3. Непристойщина")}));
        QCOMPARE(sizes, (QStringList{QStringLiteral("Маленькие пиктограммы"),
                                     QStringLiteral("Средний размер"),
                                     QStringLiteral("Увеличенно (X2)")}));
        // Enter accepted the window without a choice, so the first item of each list stands.
        QCOMPARE(Control<TComboBox>(Form3, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(Control<TComboBox>(Form3, "ComboBox2")->currentIndex(), 0);
        // A list that is not editable limits the user to the items checked above.
        QVERIFY(!Control<TComboBox>(Form3, "ComboBox1")->isEditable());
        QVERIFY(!Control<TComboBox>(Form3, "ComboBox2")->isEditable());
    }

    void unpackingClosesAfterTheTenthTick() {
        bool timerStartedOnShow = false;
        QList<int> positions;
        QList<bool> stillOpen;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            timerStartedOnShow = Control<TTimer>(Form4, "Timer1")->Enabled();
            // The position before any tick is recorded as well, which is why ten ticks give eleven
            // positions, from 0 to 100.
            positions.append(Control<QProgressBar>(Form4, "ProgressBar1")->value());
            for (int tick = 1; tick <= 10; ++tick) {
                emit Control<TTimer>(Form4, "Timer1")->OnTimer();
                positions.append(Control<QProgressBar>(Form4, "ProgressBar1")->value());
                // The window counts as open as long as no result is set. The tenth tick sets one,
                // but the window cannot close before this handler returns, so the loop can still
                // read its controls.
                stillOpen.append(Form4->ModalResult() == mrNone);
            }
            // Reached only if ten ticks were not enough. The window is then closed by force, so
            // the test fails at the comparisons instead of hanging in ShowModal.
            if (Form4->ModalResult() == mrNone)
                ForceClose(window);
        });

        Form4->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QVERIFY(timerStartedOnShow);
        QCOMPARE(positions, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QCOMPARE(stillOpen,
                 (QList<bool>{true, true, true, true, true, true, true, true, true, false}));
        // The timer has to stop with the window, or it would go on ticking for a hidden form.
        QVERIFY(!Control<TTimer>(Form4, "Timer1")->Enabled());
        QVERIFY(!Form4->isVisible());
    }
};

MORVISK_TEST_SUITE(OfferFlowTest);

#include "offer_flow_test.moc"
