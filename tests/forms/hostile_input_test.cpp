// What a hostile user pastes into the two fields of the main window: what the
// age field makes of each text, what the status panel says, what leaving the
// field does, and what OK does then; and names that look like others, are as
// long as the field allows, or come with a line break, carried exactly into
// the greeting and the diagnosis.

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

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <limits>

namespace {

// Feeds the two fields of the main window through key events and the clipboard, then follows each
// text to where it ends up. An age row is checked at three moments: after the paste, after Tab has
// moved the focus out, and after OK, when either the offer or the refusal comes up. A name row
// goes on through diagnosis, options and unpacking until the program has ended, and is judged by
// the last line of the memo. The answers to the windows are queued on a ModalAnswerer before OK is
// pressed, because the windows come up during that press.
const QString Remark10 = QStringLiteral("Ты садик уже закончил???");
const QString Remark25 = QStringLiteral("Начало жизни...");
const QString Remark150 = QStringLiteral("Ну ты даёшь!!!");
const QString Refusal = ExpectedText(Expected::Refusal);
const QString NameForAgeRows = QStringLiteral("Прохор");
const QString Greeting = QStringLiteral("Итак, зовут тебя \"Прохор\"!");

// Replaces the field's whole text by pasting, as Ctrl+A, Ctrl+V would.
void Paste(QWidget* field, const QString& text) {
    // Selecting everything first makes the paste replace the old text instead of joining it. In
    // the row with the empty text the paste still has to remove the selection, which pastedAge
    // checks right afterwards.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// A name row leaves the program terminated, so every row needs a program started anew; nothing in
// this class does that itself.
class HostileInputTest : public ProgramTest {
    Q_OBJECT

private slots:
    // The value and status columns describe the text before it is brought within bounds, the
    // Afterwards columns the text after it. For "151" the value is 151 and the panel still shows
    // the greeting; once the focus has left, the field holds 150, the panel shows the remark for
    // 150, and OK opens the offer.
    void pastedAge_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("status");         // after the paste
        QTest::addColumn<QString>("textAfterwards"); // once the focus has left
        QTest::addColumn<QString>("statusAfterwards");
        QTest::addColumn<bool>("opensOffer");
        const int max = std::numeric_limits<int>::max();
        const int min = std::numeric_limits<int>::min();
        // Texts that are no integer count as 10 and are left as they are.
        for (const char* text : {"", " ", "-", "+", "abc", "1e3", "0x10", "25abc", "2 5", "- 5"})
            QTest::newRow(qPrintable(QStringLiteral("not a number: \"%1\"").arg(text)))
                << QString::fromUtf8(text) << 10 << Remark10 << QString::fromUtf8(text) << Remark10
                << false;
        QTest::newRow("arabic-indic digits") << "٢٥" << 10 << Remark10 << "٢٥" << Remark10 << false;
        QTest::newRow("full-width digits")
            << "２５" << 10 << Remark10 << "２５" << Remark10 << false;
        // A number within bounds is not rewritten when the focus leaves: the plus sign stays,
        // although the value is read as 25.
        QTest::newRow("plus sign") << "+25" << 25 << Remark25 << "+25" << Remark25 << true;
        // Spaces around the number are read past and stay in the field.
        QTest::newRow("leading space") << " 25" << 25 << Remark25 << " 25" << Remark25 << true;
        QTest::newRow("trailing space") << "25 " << 25 << Remark25 << "25 " << Remark25 << true;
        // Past 32 bits a number saturates and is brought within bounds like any other.
        QTest::newRow("one above the largest integer")
            << "2147483648" << max << Greeting << "150" << Remark150 << true;
        // This number is beyond 64 bits too (the largest unsigned one is 18446744073709551615), so
        // reading into a wider integer and then clamping is not enough to pass.
        QTest::newRow("twenty digits")
            << "99999999999999999999" << max << Greeting << "150" << Remark150 << true;
        QTest::newRow("one below the smallest integer")
            << "-2147483649" << min << Greeting << "10" << Remark10 << false;
        // The value 0 lies below the minimum, so leaving the field rewrites the text to "10",
        // unlike "+25", which is kept as typed.
        QTest::newRow("minus zero") << "-0" << 0 << Remark10 << "10" << Remark10 << false;
        QTest::newRow("largest integer")
            << "2147483647" << max << Greeting << "150" << Remark150 << true;
        // Far below the minimum the panel keeps the greeting after the paste, whereas 9 and 0
        // already get the remark for 10 at that moment.
        QTest::newRow("smallest integer")
            << "-2147483648" << min << Greeting << "10" << Remark10 << false;
        QTest::newRow("the maximum") << "150" << 150 << Remark150 << "150" << Remark150 << true;
        QTest::newRow("just over the maximum")
            << "151" << 151 << Greeting << "150" << Remark150 << true;
        QTest::newRow("just under the minimum")
            << "9" << 9 << Remark10 << "10" << Remark10 << false;
        QTest::newRow("the minimum") << "10" << 10 << Remark10 << "10" << Remark10 << false;
    }

    void pastedAge() {
        QFETCH(QString, pasted);
        QFETCH(int, value);
        QFETCH(QString, status);
        QFETCH(QString, textAfterwards);
        QFETCH(QString, statusAfterwards);
        QFETCH(bool, opensOffer);

        // The name comes first so that the panel shows a known greeting before the age changes.
        // Rows that expect the greeting after the paste thereby expect that no remark has replaced
        // it.
        ProgramFixture::TypeName(NameForAgeRows);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), Greeting);
        Paste(Control<TSpinEdit>(Form1, "SpinEdit1"), pasted);
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), pasted);
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Value(), value);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), status);

        // Tab takes the focus out of the age field, and that is when an age out of bounds is
        // corrected. The checks above must therefore come before it.
        QTest::keyClick(Control<TSpinEdit>(Form1, "SpinEdit1"), Qt::Key_Tab);
        QCOMPARE(Control<TSpinEdit>(Form1, "SpinEdit1")->Text(), textAfterwards);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), statusAfterwards);

        ModalAnswerer answerer;
        answerer.Then(opensOffer ? Answers::Click("Button2") : Answers::Dismiss());
        ProgramFixture::PressOk();
        QVERIFY(answerer.AllAnswered());
        QCOMPARE(answerer.Seen(),
                 QStringList{opensOffer ? ExpectedText(Expected::OfferCaption) : Refusal});
        // Compared with the field's present value, not with the value column, which dates from
        // before the correction: for "151" both sides are 150.
        QCOMPARE(int(RunState.FirstAge), Control<TSpinEdit>(Form1, "SpinEdit1")->Value());
    }

    void nameCarriedExactly_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name"); // what the field then holds
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("lastLine");
        // Builds both expected texts from the name the field holds, not from what was pasted, so
        // the rows with a cut paste or a line break expect the shortened name.
        const auto unlisted = [](const QString& name) {
            return std::pair{QStringLiteral("Итак, зовут тебя \"%1\"!").arg(name),
                             QStringLiteral("Тестировался: \"%1\" (странное имя)").arg(name)};
        };
        const auto row = [&](const char* title, const QString& pasted, const QString& name) {
            const auto [greeting, lastLine] = unlisted(name);
            QTest::newRow(title) << pasted << name << greeting << lastLine;
        };
        const QString longest(32767, QChar(u'я'));
        row("the longest name the field takes", longest, longest);
        row("a longer paste is cut to the field's length", QString(40000, QChar(u'x')),
            QString(32767, QChar(u'x')));
        // These 8 characters take 16 UTF-16 units, so handling that splits a surrogate pair would
        // show up as a different text.
        row("characters outside the basic plane", QStringLiteral("😀𝔐𝔬𝔯𝔳𝔦𝔰𝔨"),
            QStringLiteral("😀𝔐𝔬𝔯𝔳𝔦𝔰𝔨"));
        // "Андрей" written with и and a combining breve looks like the table's
        // "Андрей" but is another text.
        const QString decomposed = QStringLiteral("Андре") + QChar(u'и') + QChar(0x0306);
        row("a decomposed й is not the listed name", decomposed, decomposed);
        row("right-to-left text", QStringLiteral("שלום"), QStringLiteral("שלום"));
        row("a pasted line break keeps the first line", QStringLiteral("строка\nвторая"),
            QStringLiteral("строка"));
        // The counterpart to the decomposed row: this spelling is found in the table and gets its
        // own greeting and last line, so the texts are written out instead of coming from
        // unlisted.
        QTest::newRow("the listed name, precomposed")
            << QStringLiteral("Андрей") << QStringLiteral("Андрей")
            << QStringLiteral("А! Дрон, это же ты!!!") << QStringLiteral("Тестировался: \"Дрон\"");
    }

    void nameCarriedExactly() {
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        QFETCH(QString, greeting);
        QFETCH(QString, lastLine);

        Paste(Control<TEdit>(Form1, "Edit1"), pasted);
        QCOMPARE(Control<TEdit>(Form1, "Edit1")->text(), name);
        QCOMPARE(Control<TPanel>(Form1, "Panel1")->Caption(), greeting);

        // Typed only after the greeting has been checked, since a remark on the age can take its
        // place in the panel. At 40, OK leads to the offer.
        ProgramFixture::TypeAge(QStringLiteral("40"));
        QStringList memo;
        ModalAnswerer answerer;
        answerer
            .Then([&](QWidget*) {
                ClickAt(Control<TButton>(Form2, "Button1")); // "Просмотреть"
                // The memo is read inside the step, while the diagnosis is open and before the
                // click on the next line leaves it.
                memo = Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText().split(u'\n');
                ClickAt(Control<TBitBtn>(Form2, "BitBtn2")); // "Выход"
            })
            .Then(Answers::Click("BitBtn1"))
            .Then(ProgramFixture::FinishUnpacking);
        ProgramFixture::PressOk();
        QVERIFY(answerer.AllAnswered());
        QVERIFY(Application->Terminated());
        // Splitting a text gives at least one element, so an empty list means the step never
        // filled it; constLast needs an element to return.
        QVERIFY(!memo.isEmpty());
        QCOMPARE(memo.constLast(), lastLine);
    }
};

MORVISK_TEST_SUITE(HostileInputTest);
#include "hostile_input_test.moc"
