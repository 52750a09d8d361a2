// Every way of leaving the age field with an age outside 10 to 150 typed
// into it: the rules read the age (the window's age value, the remark it
// gives, the first age OK records) only once it is brought within bounds.
// Typed, then OK pressed by the mouse, Enter, Space or a screen reader while
// the window is active: main_window_test and keyboard_and_blocking_test.

#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "logic/RunState.h"
#include "tests/support/Controls.h"
#include "tests/support/ExpectedQString.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString Refusal = ExpectedText(Expected::Refusal);
const QString Offer = ExpectedText(Expected::OfferCaption);

TSpinEdit* AgeField() {
    return Control<TSpinEdit>(Form1, "SpinEdit1");
}

// The remark the status panel shows for an age within bounds, once the
// bounded text's change has reached the rules.
QString RemarkFor(int age) {
    return age == 150 ? QStringLiteral("Ну ты даёшь!!!")
                      : QStringLiteral("Ты садик уже закончил???");
}

// Another program's window, which the user switches to and which takes the
// activation from the main window.
std::unique_ptr<QWidget> SwitchToAnotherWindow() {
    auto other = std::make_unique<QWidget>();
    other->setWindowTitle(QStringLiteral("another program"));
    other->setGeometry(20, 20, 200, 100);
    other->show();
    other->activateWindow();
    if (!QTest::qWaitForWindowActive(other.get()))
        return nullptr;
    return other;
}

// Presses OK and answers what it opens; returns the age field's text as the
// rules saw it when the offer or the refusal came up.
QString AgeSeenByOk(const std::function<void()>& press) {
    QString seen;
    ModalAnswerer answerer;
    answerer.Then([&](QWidget* window) {
        seen = AgeField()->Text();
        if (window == Form2)
            ClickAt(Control<TButton>(Form2, "Button2")); // "Отменить"
        else
            Answers::Dismiss()(window);
    });
    press();
    [&] { QTRY_VERIFY(!answerer.Seen().isEmpty()); }();
    return seen;
}

} // namespace

class AgeBoundTest : public ProgramTest {
    Q_OBJECT

private slots:
    // Within the window, by key or by mouse: the field is left, its text is
    // rewritten within bounds, and the rules answer that change.
    void leavingTheFieldBoundsTheAge_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bounded");
        QTest::addColumn<QString>("focusGoesTo");
        const struct {
            const char* Way;
            const char* FocusGoesTo;
        } ways[] = {
            {"Tab", "Button1"}, {"Shift+Tab", "Edit1"}, {"a click in the name field", "Edit1"}};
        for (const auto& way : ways) {
            QTest::addRow("%s, above the bounds", way.Way)
                << way.Way << "200" << 150 << way.FocusGoesTo;
            QTest::addRow("%s, below the bounds", way.Way)
                << way.Way << "-4" << 10 << way.FocusGoesTo;
        }
    }

    void leavingTheFieldBoundsTheAge() {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(int, bounded);
        QFETCH(QString, focusGoesTo);
        ProgramFixture::TypeAge(typed);

        if (way == "Tab")
            QTest::keyClick(AgeField(), Qt::Key_Tab);
        else if (way == "Shift+Tab")
            QTest::keyClick(AgeField(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            ClickAt(Control<TEdit>(Form1, "Edit1"));

        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focusGoesTo);
        QCOMPARE(AgeField()->Text(), QString::number(bounded));
        QCOMPARE(Form1->Age(), bounded);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), RemarkFor(bounded));
    }

    // The main window has no mnemonics, so no Alt+letter leaves the field:
    // like a letter without Alt it is typed into it. None presses OK or
    // lets the typed age through to the rules.
    void noAltLetterLeavesTheField() {
        ProgramFixture::TypeName(QStringLiteral("Кузя"));
        QSignalSpy okPressed(Control<TButton>(Form1, "Button1"), &QAbstractButton::clicked);
        ModalAnswerer answerer;
        QList<char16_t> letters;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            letters.append(c);
        for (char16_t c = u'А'; c <= u'Я'; ++c)
            letters.append(c);
        letters.append(u'Ё');
        for (const char16_t letter : letters) {
            const QString typed = QString(QChar(letter)).toLower();
            ProgramFixture::TypeAge("200");
            QTest::sendKeyEvent(QTest::Click, AgeField(), Qt::Key(letter), typed, Qt::AltModifier);
            QVERIFY2(AgeField()->hasFocus(), qPrintable(typed));
            QCOMPARE(AgeField()->Text(), "200" + typed);
        }
        // A mnemonic's press would come a moment later, after its animation.
        QTest::qWait(200);
        QCOMPARE(okPressed.count(), 0);
        QVERIFY(answerer.Seen().isEmpty());
        QCOMPARE(int(RunState.FirstAge), 0);
    }

    // Another window coming to the front is no move within the window: the
    // typed text stays, as the user left it, and the field keeps the focus
    // for when the window comes back. Whatever follows, the rules read the
    // age bounded.
    void aSwitchToAnotherWindowKeepsTheTypedAgeFromTheRules_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bounded");
        for (const char* then : {"back and Tab", "OK clicked in the inactive window",
                                 "OK pressed by a screen reader in the inactive window"}) {
            QTest::addRow("%s, above the bounds", then) << then << "200" << 150;
            QTest::addRow("%s, below the bounds", then) << then << "7" << 10;
        }
    }

    void aSwitchToAnotherWindowKeepsTheTypedAgeFromTheRules() {
        QFETCH(QString, then);
        QFETCH(QString, typed);
        QFETCH(int, bounded);
        ProgramFixture::TypeName(QStringLiteral("Кузя"));
        ProgramFixture::TypeAge(typed);
        const QString statusBefore = Control<TPanel>(Form1, "Panel1")->Caption();

        const std::unique_ptr<QWidget> other = SwitchToAnotherWindow();
        QVERIFY(other);

        QVERIFY(!AgeField()->hasFocus());
        QCOMPARE(Form1->focusWidget(), AgeField());
        QCOMPARE(AgeField()->Text(), typed);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), statusBefore);
        QCOMPARE(int(RunState.FirstAge), 0);

        auto* ok = Control<TButton>(Form1, "Button1");
        if (then == "back and Tab") {
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            QVERIFY(AgeField()->hasFocus());
            QTest::keyClick(AgeField(), Qt::Key_Tab);
            QCOMPARE(AgeField()->Text(), QString::number(bounded));
            QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), RemarkFor(bounded));
            return;
        }
        const QString seen = AgeSeenByOk([&] {
            if (then == "OK clicked in the inactive window")
                ClickAt(ok);
            else
                AccessiblePress(ok);
        });
        QCOMPARE(seen, QString::number(bounded));
        QCOMPARE(int(RunState.FirstAge), bounded);
    }
};

MORVISK_TEST_SUITE(AgeBoundTest);

#include "age_bound_test.moc"
