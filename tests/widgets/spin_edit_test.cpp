// The age field's behaviour: what a typed text is worth, the bounds applied
// when the focus leaves, the arrows, and OnChange for every change of text.

#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/TSpinEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Tells where the arrow buttons are drawn, so a test can click them.
class ProbedSpinEdit : public TSpinEdit {
public:
    using TSpinEdit::TSpinEdit;

    // Asks the current style for the button's rectangle, using the field's present size and state.
    // The result is in the field's own coordinates, so its centre can go straight to ClickAt.
    QRect ArrowRect(QStyle::SubControl arrow) const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, this);
    }
};

// The keys are pressed on the keyboard, the arrows are clicked with the mouse; both ways must give
// the same steps.
enum class Step { UpKey, DownKey, UpArrow, DownArrow };

} // namespace

// Lets a Step be stored in a test data column and fetched again.
Q_DECLARE_METATYPE(Step)

class SpinEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> FWindow;
    // Both fields are children of FWindow and die with it, so these pointers are valid only
    // between init and cleanup.
    ProbedSpinEdit* FSpin = nullptr;
    QLineEdit* FOther = nullptr;
    QStringList FChanges; // the field's text at each OnChange

    // Replaces the field's text by typing, as the user would.
    void Retype(const QString& text) {
        // Key presses need the focus in the field. Delete empties it before typing, so that an
        // empty text really leaves it empty instead of keeping the old number. Every change on the
        // way is recorded in FChanges, which is why callers that check the list clear it after
        // this.
        FSpin->setFocus();
        FSpin->selectAll();
        QTest::keyClick(FSpin, Qt::Key_Delete);
        TypeText(FSpin, text);
    }

private slots:
    void init() {
        // The age field's settings in the main window: 10 to 150, starting at 16.
        FWindow = std::make_unique<QWidget>();
        FWindow->resize(300, 100);
        FSpin = new ProbedSpinEdit(FWindow.get());
        FSpin->setMinValue(10);
        FSpin->setMaxValue(150);
        FSpin->setValue(16);
        FSpin->setGeometry(10, 10, 161, 22);
        // Created after the spin field, so it comes next in the tab order and Tab moves the focus
        // here.
        FOther = new QLineEdit(FWindow.get());
        FOther->setGeometry(10, 50, 161, 22);
        // The list outlives each test's window and must be emptied. Connecting only after setValue
        // keeps the starting 16 out of it.
        FChanges.clear();
        connect(FSpin, &TSpinEdit::OnChange, this, [this] { FChanges.append(FSpin->Text()); });
        FWindow->show();
        // Focus changes only take effect in an active window, and the bounds are applied when the
        // focus leaves.
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        FSpin->setFocus();
    }

    void cleanup() { FWindow.reset(); }

    // The rows fix how a text is read: ordinary spaces at either end are dropped, one sign may
    // stand directly before the digits, and only the digits 0 to 9 count. Whatever does not fit
    // gives the minimum, 10. So "  -7  " is -7, but "+ 7" is 10.
    void typedTextGivesValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        const int max = std::numeric_limits<int>::max();
        const int min = std::numeric_limits<int>::min();
        QTest::newRow("empty text counts as the minimum") << "" << 10;
        QTest::newRow("letters count as the minimum") << "abc" << 10;
        QTest::newRow("a number in range") << "42" << 42;
        // The maximum of 150 is not applied while the text is being typed.
        QTest::newRow("a number out of range is still its own value") << "200" << 200;
        QTest::newRow("plus sign") << "+25" << 25;
        QTest::newRow("minus sign") << "-5" << -5;
        // Zero and not 10, which shows that the text was read as a number and did not fall back to
        // the minimum.
        QTest::newRow("minus zero") << "-0" << 0;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("a sign alone") << "-" << 10;
        QTest::newRow("two signs") << "+-5" << 10;
        QTest::newRow("leading space") << " 25" << 25;
        QTest::newRow("trailing space") << "25 " << 25;
        QTest::newRow("spaces and a sign") << "  -7  " << -7;
        QTest::newRow("a space inside the number") << "2 5" << 10;
        QTest::newRow("a space after the sign") << "+ 7" << 10;
        QTest::newRow("spaces only") << "   " << 10;
        // Unlike an ordinary space this one is not dropped, so the text is no number: 10, not 25.
        QTest::newRow("no-break space") << QStringLiteral("\u00a025") << 10;
        QTest::newRow("exponent") << "1e3" << 10;
        QTest::newRow("hex prefix") << "0x10" << 10;
        QTest::newRow("decimal point") << "25.0" << 10;
        QTest::newRow("digits then letters") << "25abc" << 10;
        QTest::newRow("largest 32-bit integer") << "2147483647" << max;
        QTest::newRow("one above the largest saturates") << "2147483648" << max;
        QTest::newRow("smallest 32-bit integer") << "-2147483648" << min;
        QTest::newRow("one below the smallest saturates") << "-2147483649" << min;
        QTest::newRow("eleven digits") << "99999999999" << max;
        // Eleven digits would still fit in 64 bits, forty do not; both must end at the same limit.
        QTest::newRow("forty digits") << QString(40, u'9') << max;
        QTest::newRow("forty digits, negative") << u'-' + QString(40, u'9') << min;
        QTest::newRow("arabic-indic digits") << QStringLiteral("٢٥") << 10;
        QTest::newRow("arabic-indic thirty-five") << QStringLiteral("٣٥") << 10;
        QTest::newRow("fullwidth digits") << QStringLiteral("２５") << 10;
    }

    void typedTextGivesValue() {
        QFETCH(QString, text);
        QFETCH(int, value);
        Retype(text);
        QCOMPARE(FSpin->Text(), text); // any text may be typed
        // Read while the focus is still in the field, so before any rewriting to the bounds.
        QCOMPARE(FSpin->Value(), value);
    }

    // Only a number outside 10 to 150 is rewritten. A text that is no number stays as typed
    // although its value is 10, and a number within the bounds keeps its spaces.
    void leavingTheFieldBringsValueWithinBounds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("above the maximum") << "200"
                                           << "150";
        QTest::newRow("far above the maximum") << "2147483647"
                                               << "150";
        QTest::newRow("below the minimum") << "5"
                                           << "10";
        QTest::newRow("negative") << "-3"
                                  << "10";
        QTest::newRow("the maximum itself") << "150"
                                            << "150";
        QTest::newRow("the minimum itself") << "10"
                                            << "10";
        QTest::newRow("not a number") << "abc"
                                      << "abc";
        QTest::newRow("empty") << ""
                               << "";
        // The value saturates at 2147483647 first and is then brought down to 150.
        QTest::newRow("more digits than 32 bits hold") << "99999999999"
                                                       << "150";
        QTest::newRow("leading space, in range, stays") << " 25"
                                                        << " 25";
        QTest::newRow("trailing space, in range, stays") << "25 "
                                                         << "25 ";
        QTest::newRow("plus sign below the minimum") << "+7"
                                                     << "10";
        // Its value is 0, which is below 10, so it is rewritten like any other number that is too
        // small.
        QTest::newRow("minus zero") << "-0"
                                    << "10";
        QTest::newRow("other scripts' digits are no number")
            << QStringLiteral("٣٥") << QStringLiteral("٣٥");
        QTest::newRow("exponent is no number") << "1e3"
                                               << "1e3";
        // The rewrite replaces the whole text, so the leading space goes too.
        QTest::newRow("spaces around a number over the maximum") << " 200"
                                                                 << "150";
    }

    void leavingTheFieldBringsValueWithinBounds() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Retype(typed);
        // Drops what the typing itself recorded, leaving only changes made by the focus moving
        // away.
        FChanges.clear();
        QTest::keyClick(FSpin, Qt::Key_Tab);
        // Makes sure the focus has really moved before the text is judged.
        QCOMPARE(QApplication::focusWidget(), FOther);
        QCOMPARE(FSpin->Text(), after);
        // The rewrite is a change of text like any other.
        const QStringList expected = after == typed ? QStringList{} : QStringList{after};
        // Typing 200 must give exactly one entry, "150"; typing 150 gives none, since nothing was
        // rewritten.
        QCOMPARE(FChanges, expected);
    }

    // The same rule when the focus is taken by the mouse instead of the Tab key.
    void clickingElsewhereAlsoBringsValueWithinBounds() {
        Retype("200");
        ClickAt(FOther);
        QCOMPARE(QApplication::focusWidget(), FOther);
        QCOMPARE(FSpin->Text(), QStringLiteral("150"));
    }

    // A step starts from the value of the text, adds or takes one, and then applies the bounds.
    // From 16 that gives 17 or 15; at 150 or 10 a step outwards changes nothing.
    void stepsByOneWithinBounds_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("after");
        QTest::newRow("Up key from 16") << "16" << Step::UpKey << "17";
        QTest::newRow("Down key from 16") << "16" << Step::DownKey << "15";
        QTest::newRow("up arrow from 16") << "16" << Step::UpArrow << "17";
        QTest::newRow("down arrow from 16") << "16" << Step::DownArrow << "15";
        QTest::newRow("Up key from 150 stays") << "150" << Step::UpKey << "150";
        QTest::newRow("up arrow from 150 stays") << "150" << Step::UpArrow << "150";
        QTest::newRow("Down key from 10 stays") << "10" << Step::DownKey << "10";
        QTest::newRow("down arrow from 10 stays") << "10" << Step::DownArrow << "10";
        QTest::newRow("Down key from letters gives the minimum") << "abc" << Step::DownKey << "10";
        // Letters are worth 10, so one step up gives 11; one step down would be 9 and is held at
        // 10.
        QTest::newRow("Up key from letters steps from the minimum") << "abc" << Step::UpKey << "11";
        QTest::newRow("up arrow from empty steps from the minimum") << "" << Step::UpArrow << "11";
        QTest::newRow("Up key from 200 gives the maximum") << "200" << Step::UpKey << "150";
        // 200 less one is 199, still over the maximum, so the result is 150 and not 149.
        QTest::newRow("Down key from 200 gives the maximum") << "200" << Step::DownKey << "150";
        // 5 and one is 6, which is raised to 10.
        QTest::newRow("Up key from 5 gives the minimum") << "5" << Step::UpKey << "10";
    }

    void stepsByOneWithinBounds() {
        QFETCH(QString, start);
        QFETCH(Step, step);
        QFETCH(QString, after);
        Retype(start);
        FChanges.clear();
        switch (step) {
        case Step::UpKey:
            QTest::keyClick(FSpin, Qt::Key_Up);
            break;
        case Step::DownKey:
            QTest::keyClick(FSpin, Qt::Key_Down);
            break;
        case Step::UpArrow:
            // The rectangle is asked for at the moment of the click, when the field already has
            // its final size.
            ClickAt(FSpin, FSpin->ArrowRect(QStyle::SC_SpinBoxUp).center());
            break;
        case Step::DownArrow:
            ClickAt(FSpin, FSpin->ArrowRect(QStyle::SC_SpinBoxDown).center());
            break;
        }
        QCOMPARE(FSpin->Text(), after);
        // A step reports at most one change, with the bounds already applied: 200 goes to "150"
        // with no "201" between. A step that leaves the text as it was reports nothing.
        const QStringList expected = after == start ? QStringList{} : QStringList{after};
        QCOMPARE(FChanges, expected);
    }

    void onChangeFollowsEveryChangeOfText() {
        // The starting value was written before anyone listened.
        QCOMPARE(FChanges, QStringList{});
        QCOMPARE(FSpin->Text(), QStringLiteral("16"));

        // Typing over the selection replaces it with the first key, so "2" is the first entry.
        // Retype would put an empty text before it.
        FSpin->selectAll();
        TypeText(FSpin, "200");
        // Leaving the field turns 200 into 150, and the focus comes back so that the next keys
        // reach the field: Down gives 149.
        QTest::keyClick(FSpin, Qt::Key_Tab);
        FSpin->setFocus();
        QTest::keyClick(FSpin, Qt::Key_Down);
        // One Backspace empties the field instead of leaving "14", so the whole number is selected
        // at this point.
        QTest::keyClick(FSpin, Qt::Key_Backspace);
        QCOMPARE(FChanges, (QStringList{"2", "20", "200", "150", "149", ""}));
    }
};

MORVISK_TEST_SUITE(SpinEditTest);

#include "spin_edit_test.moc"
