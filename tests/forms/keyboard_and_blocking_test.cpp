// The keys in the real windows (Enter presses the focused button, else the
// default one, else nothing), and presses that come through the
// accessibility action: they see the age brought within bounds, and they
// never reach a window that a modal window blocks.

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "logic/RunState.h"
#include "tests/support/Controls.h"
#include "tests/support/ExpectedQString.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Sends keys and accessibility actions to the live windows and judges them by clicked signals,
// modal results and the titles of the windows that came up. A modal window holds up the call that
// opened it, so whatever must be done or read while it is open happens in a ModalAnswerer step
// queued beforehand. The step copies what it sees into local variables and closes its window, and
// the checks follow once the opening call has returned. Most tests first enter a name and the age
// 40, with which OK opens the offer.
const QString OfferTitle = ExpectedText(Expected::OfferCaption);
const QString AboutTitle = QStringLiteral("О программе");

// The press action clicks only after a short animation: long enough to let
// a click through, were it let through.
void LetAPressAnimationPass() {
    // qWait keeps handling events while it waits, so a delayed click is really delivered in this
    // time; a plain sleep would hold it back and prove nothing.
    QTest::qWait(400);
}

// The focus is set first because the meaning of Enter depends on which control has it.
void PressEnter(QWidget* widget) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Return);
}

} // namespace

class KeyboardAndBlockingTest : public ProgramTest {
    Q_OBJECT

private slots:
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button"); // "Window.Control"
        QTest::newRow("main OK") << "Form1.Button1";
        QTest::newRow("\"Просмотреть\"") << "Form2.Button1";
        QTest::newRow("\"Отменить\"") << "Form2.Button2";
        QTest::newRow("\"О программе\"") << "Form2.BitBtn1";
        QTest::newRow("\"Выход\"") << "Form2.BitBtn2";
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        const QStringList parts = button.split(u'.');
        // These two buttons belong to the diagnosis, so the step below first has to click
        // "Просмотреть" in the offer to get there.
        const bool inDiagnosis = button == "Form2.BitBtn1" || button == "Form2.BitBtn2";
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("40");
        auto* target = ProgramFixture::Form(parts[0])->findChild<QAbstractButton*>(parts[1]);
        QVERIFY(target);
        // The spy is connected before any key is sent, and the count must be exactly 1: an ignored
        // Enter gives 0, a press handled twice gives 2.
        QSignalSpy pressed(target, &QAbstractButton::clicked);

        // Every other window that comes up is simply closed.
        ModalAnswerer answerer;
        if (parts[0] == "Form1") {
            PressEnter(target);
        } else {
            answerer.Then([&](QWidget* offer) {
                if (inDiagnosis)
                    ClickAt(Control<TButton>(Form2, "Button1"));
                PressEnter(target);
                // Some buttons close the window themselves. One that is still visible is closed
                // here, since PressOk does not return while it is open.
                if (offer->isVisible())
                    ForceClose(offer);
            });
            // Leaving the diagnosis leads to the options, whose OK is named BitBtn1, and then to
            // the unpacking, so two further steps are queued.
            if (inDiagnosis)
                answerer.Then(Answers::Click("BitBtn1")).Then(ProgramFixture::FinishUnpacking);
            ProgramFixture::PressOk();
        }

        // Asks about the timeout and not whether all was answered, because in the row for the main
        // OK the offer comes up without a queued step.
        QVERIFY(!answerer.TimedOut());
        QCOMPARE(pressed.count(), 1);
    }

    void enterInAFieldOfTheMainWindowPressesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("name field") << "Edit1";
        QTest::newRow("age field") << "SpinEdit1";
    }

    void enterInAFieldOfTheMainWindowPressesNothing() {
        QFETCH(QString, field);
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("40"); // an OK now would open the offer
        QSignalSpy pressed(Control<TButton>(Form1, "Button1"), &QAbstractButton::clicked);
        // No step is queued: the answerer is here for its list of windows seen, which must stay
        // empty.
        ModalAnswerer answerer;

        PressEnter(Form1->findChild<QWidget*>(field));

        QCOMPARE(pressed.count(), 0);
        QVERIFY(answerer.Seen().isEmpty());
        QVERIFY(!Form2->isVisible());
    }

    void enterOnAFocusedListOfTheOptionsPressesItsOk_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("collections") << "ComboBox1";
        QTest::newRow("sizes") << "ComboBox2";
    }

    void enterOnAFocusedListOfTheOptionsPressesItsOk() {
        QFETCH(QString, list);
        // -1 stands for a step that never ran and so differs from mrNone, which means that Enter
        // left the window open.
        int resultAfterEnter = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            PressEnter(Form3->findChild<QWidget*>(list));
            // The result is read before ForceClose, so that it shows what Enter did and not what
            // the closing did.
            resultAfterEnter = Form3->ModalResult();
            if (resultAfterEnter == mrNone)
                ForceClose(window);
        });

        Form3->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterEnter, int(mrOk));
    }

    void spaceAndEscapeInTheAboutBox() {
        // Space presses the focused OK; Esc closes nothing.
        int resultAfterEscape = -1;
        int resultAfterSpace = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            // The step takes the focus as it finds it and does not set it, so the test also
            // requires the box to open with the focus on one of its own controls.
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused && focused->window() == window);
            // Esc goes first: after Space the box already has the result mrOk, and an Esc that
            // does nothing could no longer be told apart.
            QTest::keyClick(focused, Qt::Key_Escape);
            resultAfterEscape = Form5->ModalResult();
            QTest::keyClick(focused, Qt::Key_Space);
            resultAfterSpace = Form5->ModalResult();
            if (resultAfterSpace == mrNone)
                ForceClose(window);
        });

        Form5->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterEscape, int(mrNone));
        QCOMPARE(resultAfterSpace, int(mrOk));
    }

    void okPressedThroughTheActionSeesTheBoundedAge() {
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("300");
        QString ageInTheOffer;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget*) {
            // Read while the offer is open, so it shows that 300 had become 150 before OK let the
            // offer appear.
            ageInTheOffer = Control<TSpinEdit>(Form1, "SpinEdit1")->Text();
            ClickAt(Control<TButton>(Form2, "Button2"));
        });

        AccessiblePress(Control<TButton>(Form1, "Button1"));
        // The click of the action comes after AccessiblePress has returned, so the check repeats
        // and lets events run until the offer has been seen.
        QTRY_COMPARE(answerer.Seen(), QStringList{OfferTitle});

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(ageInTheOffer, QStringLiteral("150"));
        QCOMPARE(int(RunState.FirstAge), 150);
    }

    void okSeesTheBoundedAgeWrittenWhileItHasTheFocus_data() {
        QTest::addColumn<QString>("means");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("bounded");
        // Each means gets two rows because the two bounds lead to different windows: 272 becomes
        // 150 and opens the offer, 3 becomes 10 and brings the refusal.
        for (const char* means : {"mouse", "Enter", "Space", "screen reader"}) {
            QTest::addRow("%s, above the bounds", means) << means << "272"
                                                         << "150";
            QTest::addRow("%s, below the bounds", means) << means << "3"
                                                         << "10";
        }
    }

    void okSeesTheBoundedAgeWrittenWhileItHasTheFocus() {
        // A screen reader writes into the age field without taking the focus
        // from OK; the field is never left, yet OK must read a bounded age.
        QFETCH(QString, means);
        QFETCH(QString, written);
        QFETCH(QString, bounded);
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        auto* ok = Control<TButton>(Form1, "Button1");
        // The focus is placed on OK before the text is written, so that pressing OK does not make
        // the age field lose the focus, the event that corrects the age in the other tests.
        ok->setFocus();
        QAccessibleInterface* spin =
            QAccessible::queryAccessibleInterface(Control<TSpinEdit>(Form1, "SpinEdit1"));
        QVERIFY(spin && spin->editableTextInterface());
        spin->editableTextInterface()->replaceText(0, spin->textInterface()->characterCount(),
                                                   written);
        // The field must still show the text as written, for instance "272". This proves that the
        // correction has yet to happen and is left to the press of OK.
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), written);
        QVERIFY(ok->hasFocus());

        QString ageSeen;
        ModalAnswerer answerer;
        // The offer for 150, the refusal's message box for 10.
        const auto readAge = [&](QWidget* window) {
            ageSeen = Control<TSpinEdit>(Form1, "SpinEdit1")->Text();
            if (window == Form2)
                ClickAt(Control<TButton>(Form2, "Button2"));
            else
                Answers::Dismiss()(window);
        };
        // One step serves both outcomes, since readAge tells the offer from the message box by
        // comparing the window with Form2.
        answerer.Then(readAge);
        if (means == "mouse")
            ClickAt(ok);
        else if (means == "Enter")
            QTest::keyClick(ok, Qt::Key_Return);
        else if (means == "Space")
            QTest::keyClick(ok, Qt::Key_Space);
        else
            AccessiblePress(ok);
        // The screen reader's press clicks late, so the test waits for a window to be seen before
        // it checks the answers.
        QTRY_VERIFY(!answerer.Seen().isEmpty());

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(ageSeen, bounded);
        QCOMPARE(int(RunState.FirstAge), bounded.toInt());
    }

    void pressesBeneathAModalWindowChangeNothing_data() {
        QTest::addColumn<QString>("modal"); // what is open
        QTest::addColumn<QString>("beneath");
        QTest::newRow("\"О программе\" under the about box") << "about"
                                                             << "Form2.BitBtn1";
        QTest::newRow("\"Выход\" under the about box") << "about"
                                                       << "Form2.BitBtn2";
        QTest::newRow("\"Просмотреть\" under the options") << "options"
                                                           << "Form2.Button1";
        QTest::newRow("main OK under the offer") << "offer"
                                                 << "Form1.Button1";
    }

    void pressesBeneathAModalWindowChangeNothing() {
        QFETCH(QString, modal);
        QFETCH(QString, beneath);
        const QStringList parts = beneath.split(u'.');
        auto* button = ProgramFixture::Form(parts[0])->findChild<QAbstractButton*>(parts[1]);
        QVERIFY(button);
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("40");

        bool stillOpen = false;
        int pressesGotThrough = -1;
        // Runs while the modal window is open: presses the blocked button, waits, notes the
        // outcome and then closes the window by its own button, so that PressOk can return.
        const auto pressBeneath = [&](QWidget* window) {
            // Only the presses made here count. In the rows with the about box, an earlier step
            // has already clicked both diagnosis buttons, so the count starts at 1 and must still
            // be 1 after the wait.
            const int before = pressed.count();
            AccessiblePress(button);
            LetAPressAnimationPass();
            pressesGotThrough = pressed.count() - before;
            // Taken before the click below closes the window; being visible is not enough, it must
            // also still be the active modal one.
            stillOpen = window->isVisible() && QApplication::activeModalWidget() == window;
            ClickAt(window->findChild<QAbstractButton*>(
                modal == "offer" ? QStringLiteral("Button2") : QStringLiteral("BitBtn1")));
        };
        ModalAnswerer answerer;
        if (modal == "offer") {
            answerer.Then(pressBeneath);
        } else if (modal == "options") {
            answerer
                .Then([](QWidget*) {
                    ClickAt(Control<TButton>(Form2, "Button1"));
                    ClickAt(Control<TBitBtn>(Form2, "BitBtn2"));
                })
                .Then(pressBeneath)
                .Then(ProgramFixture::FinishUnpacking);
        } else {
            // The about box is answered last, after the options and the unpacking, although its
            // button is clicked before "Выход". The order of the steps has to follow the order in
            // which the windows appear.
            answerer
                .Then([](QWidget*) {
                    ClickAt(Control<TButton>(Form2, "Button1"));
                    ClickAt(Control<TBitBtn>(Form2, "BitBtn1"));
                    ClickAt(Control<TBitBtn>(Form2, "BitBtn2"));
                })
                .Then(Answers::Click("BitBtn1"))
                .Then(ProgramFixture::FinishUnpacking)
                .Then(pressBeneath);
        }

        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        QVERIFY(stillOpen);
        QCOMPARE(pressesGotThrough, 0);
        // Only the windows asked for came up: no second offer, options or about box.
        const QStringList seen = answerer.Seen();
        QCOMPARE(seen.count(OfferTitle), 1);
        QCOMPARE(seen.count(AboutTitle), modal == "about" ? 1 : 0);
    }

    void textsBeneathAModalWindowDoNotChange() {
        // A screen reader can still reach the fields of the main window while
        // the offer is open: whatever it writes there is not taken.
        ProgramFixture::TypeName(QStringLiteral("Вася"));
        ProgramFixture::TypeAge("40");
        // Taken before OK as the text the panel must still show. "Андрей" has a greeting of its
        // own, so a name that got through would change the panel as well as the field.
        const QString caption = Control<TPanel>(Form1, "Panel1")->Caption();

        QString name, age, captionSeen;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* offer) {
            QAccessibleInterface* field =
                QAccessible::queryAccessibleInterface(Control<TEdit>(Form1, "Edit1"));
            QVERIFY(field && field->editableTextInterface());
            // The range 0 to 4 spans the whole of "Вася", as 0 to 2 below spans "40". Inserting
            // text and setting the value are tried as well, because each is a separate way into
            // the field.
            field->editableTextInterface()->replaceText(0, 4, QStringLiteral("Андрей"));
            field->editableTextInterface()->insertText(0, QStringLiteral("!"));
            field->setText(QAccessible::Value, QStringLiteral("Андрей"));
            QAccessibleInterface* spin =
                QAccessible::queryAccessibleInterface(Control<TSpinEdit>(Form1, "SpinEdit1"));
            QVERIFY(spin && spin->valueInterface() && spin->editableTextInterface());
            // 12 lies within the bounds, so if the field still shows 40, the write was refused and
            // not merely corrected.
            spin->valueInterface()->setCurrentValue(12);
            spin->editableTextInterface()->replaceText(0, 2, QStringLiteral("12"));
            // All three texts are read while the offer is still open, before closing it could let
            // anything held back take effect.
            name = Control<TEdit>(Form1, "Edit1")->text();
            age = Control<TSpinEdit>(Form1, "SpinEdit1")->Text();
            captionSeen = Control<TPanel>(Form1, "Panel1")->Caption();
            ClickAt(offer->findChild<QAbstractButton*>(QStringLiteral("Button2")));
        });

        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(name, QStringLiteral("Вася"));
        QCOMPARE(age, QStringLiteral("40"));
        QCOMPARE(captionSeen, caption);
        QCOMPARE(RunState.FirstAge, 40);
    }

    void showModalOnAWindowAlreadyModalDoesNothing() {
        int secondResult = -1;
        bool stillModal = false;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            // Called from inside the loop of the first ShowModal. It has to return at once with
            // mrNone: a second wait would keep this step from reaching the click that closes the
            // box.
            secondResult = Form5->ShowModal();
            stillModal = window->isVisible() && QApplication::activeModalWidget() == window;
            ClickAt(Control<TBitBtn>(Form5, "BitBtn1"));
        });

        const int result = Form5->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), QStringList{AboutTitle});
        QCOMPARE(secondResult, int(mrNone));
        QVERIFY(stillModal);
        // The first call still returns the result of the click on OK, so the second one has not
        // disturbed it.
        QCOMPARE(result, int(mrOk));
    }
};

MORVISK_TEST_SUITE(KeyboardAndBlockingTest);

#include "keyboard_and_blocking_test.moc"
