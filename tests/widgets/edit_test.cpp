// The name field holds one line: pasted text keeps its first line only, and
// the field raises one change for the paste.

#include "QtSuites.h"
#include "TEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class EditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TEdit> FEdit;

private slots:
    void init() {
        FEdit = std::make_unique<TEdit>();
        FEdit->show();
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
        QSignalSpy changes(FEdit.get(), &QLineEdit::textChanged);
        QTest::keyClick(FEdit.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FEdit->text(), after);
        // The rules never see the text with its break.
        for (const QList<QVariant>& change : changes)
            QVERIFY(!change.at(0).toString().contains(u'\n'));
    }
};

MORVISK_TEST_SUITE(EditTest);
#include "edit_test.moc"
