// The program's window class: ShowModal and modal results, the close box,
// and the keys a window answers (Enter for a default button, never Esc).

#include "ModalAnswerer.h"
#include "QtSuites.h"
#include "TBitBtn.h"
#include "TButton.h"
#include "TForm.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// A dialog of the program's kind: a text field with the focus, a button that
// ends it with mrOk, and, where asked, an OK-kind bitmap button.
struct SmallForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>();
    QLineEdit* Field = new QLineEdit(Form.get());
    TButton* Plain = new TButton(Form.get());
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
        Field->setFocus();
    }
};

} // namespace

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
        QObject::connect(dialog.Plain, &QPushButton::clicked, dialog.Form.get(),
                         [&] { resultSeenByHandler = dialog.Form->ModalResult(); });
        int resultAfterClick = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            ClickAt(dialog.Plain);
            resultAfterClick = dialog.Form->ModalResult();
            if (resultAfterClick == mrNone)
                ForceClose(window);
        });

        const int result = dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(), QStringList{QStringLiteral("Окно")});
        QCOMPARE(resultAfterClick, buttonResult);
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
            if (resultAfterClose == mrNone)
                ClickAt(dialog.Plain);
        });

        const int result = dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterClose, closeBox ? int(mrCancel) : int(mrNone));
        QCOMPARE(result, closeBox ? int(mrCancel) : int(mrOk));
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
            QTest::keyClick(dialog.Field, Qt::Key_Escape);
            resultAfterEscape = dialog.Form->ModalResult();
            ClickAt(dialog.Plain);
        });

        QCOMPARE(dialog.Form->ShowModal(), int(mrOk)); // from the button, not from Esc

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterEscape, int(mrNone));
    }

    void enterPressesOnlyTheDefaultButton_data() {
        QTest::addColumn<bool>("withOkKind");
        QTest::addColumn<bool>("focusOnPlainButton");
        QTest::addColumn<int>("result");
        QTest::newRow("OK kind button answers Enter in a field") << true << false << int(mrOk);
        QTest::newRow("OK kind button answers Enter on another button")
            << true << true << int(mrOk);
        QTest::newRow("plain button ignores Enter in a field") << false << false << int(mrNone);
        QTest::newRow("plain button ignores Enter on itself") << false << true << int(mrNone);
    }

    void enterPressesOnlyTheDefaultButton() {
        QFETCH(bool, withOkKind);
        QFETCH(bool, focusOnPlainButton);
        QFETCH(int, result);
        SmallForm dialog(withOkKind);
        if (withOkKind)
            dialog.Plain->setModalResult(mrCancel); // tells the two buttons apart
        QWidget* focused = focusOnPlainButton ? static_cast<QWidget*>(dialog.Plain) : dialog.Field;
        int resultAfterEnter = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Return);
            resultAfterEnter = dialog.Form->ModalResult();
            if (resultAfterEnter == mrNone)
                ForceClose(window);
        });

        dialog.Form->ShowModal();

        QVERIFY(answerer.AllAnswered());
        QCOMPARE(resultAfterEnter, result);
    }

    void kindButtons_data() {
        QTest::addColumn<TBitBtn::TKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modalResult");
        QTest::addColumn<bool>("isDefault");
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
