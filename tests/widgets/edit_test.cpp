// The name field holds one line: pasted text keeps its first line only, and
// the field raises one change for the paste. A very long name looks as it
// would with full shaping.

#include "tests/support/QtSuites.h"
#include "widgets/TEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Exercises a live TEdit in two respects: what Ctrl+V leaves in it, and how it paints text longer
// than 1500 characters. Every test function and data row starts from a fresh, focused field,
// because init builds it and cleanup destroys it. The paste rows travel through the real clipboard
// and a real key event. The painting tests give the same text, size and focus state to a plain
// QLineEdit and compare the two grabbed images pixel for pixel.
class EditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TEdit> FEdit;

private slots:
    void init() {
        FEdit = std::make_unique<TEdit>();
        FEdit->show();
        // The focus set below brings the keyboard only to an active window. If this wait fails, Qt
        // Test skips the test function instead of running it on a field that gets no keys.
        QVERIFY(QTest::qWaitForWindowActive(FEdit.get()));
        FEdit->setFocus();
    }

    void cleanup() { FEdit.reset(); }

    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("line feed") << "" << 0 << "строка\nвторая"
                                   << "строка";
        QTest::newRow("carriage return and line feed") << "" << 0 << "ab\r\ncd"
                                                       << "ab";
        QTest::newRow("unicode line separator") << "" << 0 << "ab\u2028cd"
                                                << "ab";
        QTest::newRow("paragraph separator") << "" << 0 << "ab\u2029cd"
                                             << "ab";
        // The caret stands at 1, between X and Y: "ab" goes in there, "cd" is dropped and Y stays
        // behind, giving "XabY".
        QTest::newRow("into the middle keeps the tail") << "XY" << 1 << "ab\ncd"
                                                        << "XabY";
        QTest::newRow("a leading break pastes nothing") << "XY" << 2 << "\nab"
                                                        << "XY";
        QTest::newRow("no break pastes all") << "X" << 1 << "Андрей 😀"
                                             << "XАндрей 😀";
        QTest::newRow("tabs are not line breaks") << "" << 0 << "a\tb"
                                                  << "a\tb";
    }

    void pasteKeepsTheFirstLine() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        FEdit->setText(before);
        FEdit->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(pasted);
        // Created after setText, so the change made by the setup is not recorded and only the
        // paste is observed.
        QSignalSpy changes(FEdit.get(), &QLineEdit::textChanged);
        QTest::keyClick(FEdit.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FEdit->text(), after);
        // The rules never see the text with its break.
        for (const QList<QVariant>& change : changes)
            QVERIFY(!change.at(0).toString().contains(u'\n'));
    }

    void longTextKeepsTheShapingItNeeds_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("Arabic, joined letters") << "سلام عليكم ";
        QTest::newRow("Cyrillic with an Arabic word") << "Сергей سلام ";
        QTest::newRow("Devanagari, conjuncts") << "नमस्ते क्षत्रिय ";
        QTest::newRow("Latin with combining marks") << "Zoe\u0308 ";
    }

    void longTextKeepsTheShapingItNeeds() {
        // Past a thousand characters Latin and Cyrillic names lose kerning
        // and ligatures; a text that needs more must look as it always does.
        QFETCH(QString, word);
        QString text;
        // Whole words are added until the length passes 1500. "Сергей سلام " has 12 characters, so
        // 125 copies give exactly 1500, the loop runs once more and ends at 1512.
        while (text.size() <= 1500)
            text += word;
        // A plain field of the same font and background shapes everything.
        QLineEdit shaped;
        PaintOwnBackground(&shaped);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        for (QLineEdit* field : {static_cast<QLineEdit*>(FEdit.get()), &shaped}) {
            // init gave the focus to FEdit, while the other field is never shown; a caret or focus
            // mark in one image alone would break the comparison.
            field->clearFocus();
            field->setFont(font);
            field->resize(249, 21);
        }
        for (const QString& shown : {text, QStringLiteral("AVATAR fi ") + text, word}) {
            for (QLineEdit* field : {static_cast<QLineEdit*>(FEdit.get()), &shaped}) {
                field->setText(shown);
                // setText leaves the caret at the end, which scrolls a long text. Going back to 0
                // makes both fields show its beginning.
                field->setCursorPosition(0);
            }
            QCOMPARE(FEdit->grab().toImage(), shaped.grab().toImage());
        }
    }

    void shortTextIsShapedAgain() {
        QString text;
        while (text.size() <= 1500)
            text += QStringLiteral("AVATAR fi ");
        QLineEdit shaped;
        PaintOwnBackground(&shaped);
        for (QLineEdit* field : {static_cast<QLineEdit*>(FEdit.get()), &shaped}) {
            field->clearFocus();
            field->resize(249, 21);
        }
        // The long text goes in first, 1510 characters of plain Latin, so that the short one has
        // to undo whatever the field changed for it. The other field never holds a long text and
        // shows the expected look.
        FEdit->setText(text);
        FEdit->setText(QStringLiteral("AVATAR fi"));
        shaped.setText(QStringLiteral("AVATAR fi"));
        QCOMPARE(FEdit->grab().toImage(), shaped.grab().toImage());
    }
};

MORVISK_TEST_SUITE(EditTest);
#include "edit_test.moc"
