// The program's window class: ShowModal and modal results, the close box,
// and the keys a window answers (Enter and Space for the focused button,
// Enter for a default button, never Esc).

#include "startup/ProgramLook.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/ShowMessage.h"
#include "widgets/TApplication.h"
#include "widgets/TBitBtn.h"
#include "widgets/TButton.h"
#include "widgets/TForm.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A dialog of the program's kind: a text field with the focus, a button that
// ends it with mrOk, and, where asked, an OK-kind bitmap button.
struct SmallForm {
    // Declared first because the initialisers below use it as the parent. It owns the widgets, so
    // the raw pointers are valid just as long as the form lives.
    std::unique_ptr<TForm> Form = std::make_unique<TForm>();
    QLineEdit* Field = new QLineEdit(Form.get());
    TButton* Plain = new TButton(Form.get());
    // Stays null unless the constructor is asked for the OK kind.
    TBitBtn* OkButton = nullptr;

    explicit SmallForm(bool withOkKind = false) {
        Form->resize(200, 100);
        Form->setWindowTitle(QStringLiteral("Окно"));
        Field->setGeometry(10, 10, 100, 21);
        Plain->setObjectName(QStringLiteral("Plain"));
        Plain->setText(QStringLiteral("Готово"));
        Plain->setGeometry(10, 40, 75, 25);
        Plain->setModalResult(mrOk);
        if (withOkKind) {
            OkButton = new TBitBtn(Form.get());
            OkButton->setObjectName(QStringLiteral("OkButton"));
            OkButton->setKind(TBitBtn::bkOK);
            OkButton->setGeometry(100, 40, 75, 25);
        }
        Form->FinishLayout();
        // The form is not shown yet. Qt remembers the choice and gives the field the focus once
        // the window becomes active.
        Field->setFocus();
    }
};

} // namespace

// Most tests here share one pattern. ShowModal blocks, so the actions are queued in a
// ModalAnswerer beforehand and run while the window is open, storing what they see in locals
// captured by reference. The checks follow after ShowModal returns, and AllAnswered confirms that
// the queued steps really ran. Each step must leave the window closed, or the test would hang.
class FormTest : public QObject {
    Q_OBJECT

private slots:
    void showModalReturnsTheButtonsResult_data() {
        QTest::addColumn<int>("buttonResult");
        QTest::newRow("OK button") << int(mrOk);
        QTest::newRow("cancel button") << int(mrCancel);
        QTest::newRow("button without a result") << int(mrNone);
    }

    void showModalReturnsTheButtonsResult() {
        QFETCH(int, buttonResult);
        SmallForm dialog;
        dialog.Plain->setModalResult(buttonResult);
        int resultSeenByHandler = -1;
        // This handler is connected from outside the button, so it shows what a program's own
        // click handler would read from ModalResult.
        QObject::connect(dialog.Plain, &QPushButton::clicked, dialog.Form.get(),
                         [&] { resultSeenByHandler = dialog.Form->ModalResult(); });
        // -1 marks a value that was never written.
        int resultAfterClick = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            ClickAt(dialog.Plain);
            resultAfterClick = dialog.Form->ModalResult();
            // A button without a result leaves the window open, so it has to be closed by force
            // for ShowModal to return.
            if (resultAfterClick == mrNone)
                ForceClose(window);
        });

        const int result = dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), QStringList{QStringLiteral("Окно")});
        QCOMPARE(resultAfterClick, buttonResult);
        // The forced close counts as a cancel: for the mrNone row the click leaves mrNone, yet
        // ShowModal returns mrCancel. The other rows return the button's own result.
        QCOMPARE(result, buttonResult == mrNone ? int(mrCancel) : buttonResult);
        // The window knows its result before the button's own handler runs.
        QCOMPARE(resultSeenByHandler, buttonResult);
        QVERIFY(!dialog.Form->isVisible());
    }

    void closeRequest_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("window without a close box refuses") << false;
        QTest::newRow("close box cancels the window") << true;
    }

    void closeRequest() {
        QFETCH(bool, closeBox);
        SmallForm dialog;
        dialog.Form->SetCloseBox(closeBox);
        int resultAfterClose = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            window->close();
            resultAfterClose = dialog.Form->ModalResult();
            // Without a close box the request is refused and the result is still mrNone, so a
            // click on Plain ends the dialog with mrOk. With one, the close itself has already set
            // mrCancel and no click is needed.
            if (resultAfterClose == mrNone)
                ClickAt(dialog.Plain);
        });

        const int result = dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterClose, closeBox ? int(mrCancel) : int(mrNone));
        QCOMPARE(result, closeBox ? int(mrCancel) : int(mrOk));
    }

    void reopensWhereItWasPutWhateverTheLastShowingLeft() {
        // A window manager's maximise that came back with the close left the
        // window at the screen's corner.
        SmallForm dialog;
        dialog.Form->SetPosition({120, 90});
        QList<QPoint> shownAt;
        ModalAnswerer answerer;
        const auto answer = [&](QWidget*) {
            // Read while the window is open, so it is the place where this showing put it, not the
            // one left from before.
            shownAt.append(dialog.Form->Position());
            ClickAt(dialog.Plain);
        };
        // Two answers are queued, one for each ShowModal below.
        answerer.Then(answer).Then(answer);

        dialog.Form->ShowModal();
        // Moves the hidden window to the corner, standing in for the leftover position. The second
        // showing must still open at (120, 90).
        dialog.Form->move(0, 0);
        dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(shownAt, (QList<QPoint>{{120, 90}, {120, 90}}));
    }

    void blockedWindowRefusesToClose() {
        // As a Wayland compositor's close box asks it: straight to the window.
        SmallForm beneath;
        // With the close box allowed, a refusal can only come from the dialog open above this
        // window.
        beneath.Form->SetCloseBox(true);
        beneath.Form->show();
        SmallForm dialog;
        bool shownAfterClose = false;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget*) {
            beneath.Form->close();
            // Stored here because the dialog is gone by the time the checks run.
            shownAfterClose = beneath.Form->isVisible();
            ClickAt(dialog.Plain);
        });

        dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QVERIFY(shownAfterClose);
        // Once nothing is open above it, its close box works again.
        QVERIFY(beneath.Form->close());
        QVERIFY(!beneath.Form->isVisible());
    }

    void fixedSizeTakesBackMaximiseAndFullScreen_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }

    void fixedSizeTakesBackMaximiseAndFullScreen() {
        // As a frame's maximise button asks it (Qt's own on Wayland).
        QFETCH(int, state);
        SmallForm form;
        form.Form->show();
        const QSize designed = form.Form->size();
        QList<Qt::WindowState> seen;
        // The window handle exists only after show, so the connection cannot be made earlier.
        QObject::connect(form.Form->windowHandle(), &QWindow::windowStateChanged, form.Form.get(),
                         [&seen](Qt::WindowState now) { seen.append(now); });
        form.Form->windowHandle()->setWindowStates(Qt::WindowStates(state));
        // The state may change later, through events, so the check is retried. Waiting for
        // WindowNoState alone would not prove that the request ever arrived; the list must hold
        // the requested state and end with the normal one. The order of the && also keeps last()
        // from being called on an empty list.
        QTRY_VERIFY(seen.contains(Qt::WindowState(state)) && seen.last() == Qt::WindowNoState);
        QCOMPARE(form.Form->windowState(), Qt::WindowNoState);
        QCOMPARE(form.Form->size(), designed);
    }

    void escapeClosesNothing_data() {
        QTest::addColumn<bool>("withOkKind");
        QTest::newRow("form with an OK button") << true;
        QTest::newRow("form without one") << false;
    }

    void escapeClosesNothing() {
        QFETCH(bool, withOkKind);
        SmallForm dialog(withOkKind);
        int resultAfterEscape = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget*) {
            // The key goes to the field, which has the focus in the usual case. The result must
            // still be mrNone afterwards, and the window open for the click that follows.
            QTest::keyClick(dialog.Field, Qt::Key_Escape);
            resultAfterEscape = dialog.Form->ModalResult();
            ClickAt(dialog.Plain);
        });

        QCOMPARE(dialog.Form->ShowModal(), int(mrOk)); // from the button, not from Esc

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterEscape, int(mrNone));
    }

    // Each row gives the form, the focused widget, the key and the modal result expected right
    // after the key; mrNone means that no button was pressed.
    void keysOnAButtonOrAField_data() {
        QTest::addColumn<bool>("withOkKind");
        QTest::addColumn<bool>("focusOnPlainButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        const int enter = Qt::Key_Return;
        const int keypadEnter = Qt::Key_Enter;
        const int space = Qt::Key_Space;
        const int escape = Qt::Key_Escape;
        // With an OK kind button the plain one cancels, which tells the two apart.
        QTest::newRow("Enter in a field presses the default button")
            << true << false << enter << int(mrOk);
        QTest::newRow("keypad Enter in a field presses the default button")
            << true << false << keypadEnter << int(mrOk);
        QTest::newRow("Enter on a button presses it, not the default")
            << true << true << enter << int(mrCancel);
        QTest::newRow("Space on a button presses it") << true << true << space << int(mrCancel);
        QTest::newRow("Esc on a button presses nothing") << true << true << escape << int(mrNone);
        QTest::newRow("Enter in a field without a default button presses nothing")
            << false << false << enter << int(mrNone);
        QTest::newRow("Space in a field presses nothing") << false << false << space << int(mrNone);
        QTest::newRow("Enter on a plain button presses it") << false << true << enter << int(mrOk);
        QTest::newRow("keypad Enter on a plain button presses it")
            << false << true << keypadEnter << int(mrOk);
    }

    void keysOnAButtonOrAField() {
        QFETCH(bool, withOkKind);
        QFETCH(bool, focusOnPlainButton);
        QFETCH(int, key);
        QFETCH(int, result);
        SmallForm dialog(withOkKind);
        // Plain normally gives mrOk, the same as the OK kind. Changed to mrCancel, it makes the
        // result name the button: Enter in the field must give mrOk, Enter on Plain mrCancel.
        if (withOkKind)
            dialog.Plain->setModalResult(mrCancel);
        QWidget* focused = focusOnPlainButton ? static_cast<QWidget*>(dialog.Plain) : dialog.Field;
        int resultAfterKey = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            focused->setFocus();
            // Qt reports the keypad's Enter as Key_Enter with KeypadModifier, so the simulated key
            // carries it too.
            const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(focused, Qt::Key(key), modifiers);
            resultAfterKey = dialog.Form->ModalResult();
            // Rows where the key presses nothing leave the window open, and ShowModal would not
            // return without this.
            if (resultAfterKey == mrNone)
                ForceClose(window);
        });

        dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterKey, result);
    }

    void focusedButtonShowsItsMark_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("plain button") << "Plain";
        QTest::newRow("OK kind button") << "OkButton";
        QTest::newRow("message box OK") << "box";
    }

    void focusedButtonShowsItsMark() {
        // However the focus came: here by the program, no key pressed. In the
        // program's own classic look, where a default button looks default
        // with or without the focus.
        QFETCH(QString, button);
        const QString styleBefore = QApplication::style()->name();
        UseProgramLook();
        // A guard rather than a last line, because a failing QVERIFY returns at once and the style
        // would otherwise stay changed for later tests.
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(styleBefore); });
        // Grabs the button with and without the focus and reports whether the images differ. A
        // hidden button can be grabbed too, so visibility is asked for as well.
        const auto markShown = [](QAbstractButton* focused) {
            focused->setFocus(Qt::OtherFocusReason);
            const QImage withFocus = focused->grab().toImage();
            focused->clearFocus();
            const QImage withoutFocus = focused->grab().toImage();
            return focused->isVisible() && withFocus != withoutFocus;
        };
        bool shown = false;
        if (button == "box") {
            int argc = 1;
            char program[] = "/usr/bin/Morvisk";
            char* argv[] = {program, nullptr};
            TApplication application(argc, argv);
            ModalAnswerer answerer;
            // Queued before ShowMessage, which does not return until the box is closed.
            answerer.Then([&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                shown = box && markShown(box->buttons().value(0));
                ForceClose(window);
            });
            ShowMessage(QStringLiteral("Текст"));
        } else {
            // Built with the OK kind for both rows, so that either object name can be found below.
            SmallForm dialog(true);
            dialog.Form->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.Form.get()));
            shown = markShown(dialog.Form->findChild<QAbstractButton*>(button));
        }
        QVERIFY(shown);
    }

    void kindButtons_data() {
        QTest::addColumn<TBitBtn::TKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modalResult");
        QTest::addColumn<bool>("isDefault");
        // The text set before the kind is "О программе" in both rows: the OK kind replaces it with
        // "OK", the help kind leaves it alone.
        QTest::newRow("OK kind") << TBitBtn::bkOK << "OK" << int(mrOk) << true;
        QTest::newRow("help kind")
            << TBitBtn::bkHelp << QStringLiteral("О программе") << int(mrNone) << false;
    }

    void kindButtons() {
        QFETCH(TBitBtn::TKind, kind);
        QFETCH(QString, text);
        QFETCH(int, modalResult);
        QFETCH(bool, isDefault);
        TBitBtn button;
        // Must come before setKind; set afterwards, it would overwrite the kind's own caption and
        // hide what the test looks for.
        button.setText(QStringLiteral("О программе"));
        button.setKind(kind);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.text(), text);
        QCOMPARE(button.ModalResult(), modalResult);
        QCOMPARE(button.isDefault(), isDefault);
        QVERIFY(!button.icon().isNull()); // the kind's standard picture, once shown
    }
};

MORVISK_TEST_SUITE(FormTest);

#include "form_test.moc"
