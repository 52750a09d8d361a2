// The program's look on a desktop with a dark colour scheme, and Qt's own
// texts in Russian.

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "tests/support/Contrast.h"
#include "tests/support/Controls.h"
#include "tests/support/ExpectedQString.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/TBitBtn.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <optional>

namespace {

// A dark colour scheme as a desktop theme hands it to Qt: for the
// application and, separately, for some widget classes.
QPalette DarkScheme() {
    // The two-colour constructor takes the button and window colours and derives the remaining
    // roles from them. The loop then overrides the roles listed there, so that the light texts and
    // the near-black Base do not depend on that derivation.
    QPalette dark(QColor(49, 54, 59), QColor(35, 38, 41));
    // NColorGroups covers the active, disabled and inactive groups, so an unfocused or disabled
    // widget meets the same dark scheme as a focused one.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        dark.setColor(g, QPalette::Base, QColor(27, 30, 32));
        dark.setColor(g, QPalette::Text, QColor(252, 252, 252));
        dark.setColor(g, QPalette::WindowText, QColor(252, 252, 252));
        dark.setColor(g, QPalette::ButtonText, QColor(252, 252, 252));
        dark.setColor(g, QPalette::Highlight, QColor(61, 174, 233));
    }
    return dark;
}

} // namespace

// Checks the look of a program that init starts afresh for each test function and data row, and
// that cleanup destroys again. The program sits in an optional because it must be built after the
// dark palettes are set, and because one test needs to tear it down and start it a second time.
class LookTest : public QObject {
    Q_OBJECT

    std::optional<ProgramFixture> FProgram;

    // The palettes are set before emplace, so the forms are built under them, as on a real dark
    // desktop. Setting them afterwards would test a change of theme instead of a start.
    void StartOnDarkDesktop() {
        const QPalette dark = DarkScheme();
        QApplication::setPalette(dark);
        // A palette set for a class takes precedence over the application's for widgets of that
        // class, so a colour given to the application alone would not reach these widgets.
        for (const char* className : {"QLabel", "QPlainTextEdit", "QAbstractItemView"})
            QApplication::setPalette(dark, className);
        FProgram.emplace();
        QVERIFY(FProgram->Started());
    }

    // Text against its background at a contrast of 7:1 at least.
    static bool ReadableText(const QWidget* widget) {
        // The colours are looked up through the widget's own roles instead of fixed ones, so
        // labels, fields and panels can all go through this one check.
        const QPalette& palette = widget->palette();
        const QColor text = palette.color(widget->foregroundRole());
        const QColor background = palette.color(widget->backgroundRole());
        const double contrast = Contrast(text, background);
        // The callers report little more than the name of the widget; this warning puts the two
        // colours and the measured ratio in the log.
        if (contrast < 7.0)
            qWarning("%s: %s on %s, %.1f:1", qPrintable(widget->objectName()),
                     qPrintable(text.name()), qPrintable(background.name()), contrast);
        return contrast >= 7.0;
    }

private slots:
    // FailOnBrokenBindings is called before the start, so that it precedes the building of the
    // forms.
    void init() {
        FailOnBrokenBindings();
        StartOnDarkDesktop();
    }

    void cleanup() { FProgram.reset(); }

    // init has already started a program without the variable, so that one is destroyed first and
    // a second is started under the named style.
    void userStyleKeepsTheProgramColours() {
        // The user's style is kept, and with it the theme's palettes for
        // widget classes that a change of style would have reset.
        FProgram.reset();
        // The variable has to be in place before the program starts, and it is removed straight
        // afterwards so that later tests start without it. A failing QVERIFY in StartOnDarkDesktop
        // returns only from that method, so the removal is reached in that case too.
        qputenv("QT_STYLE_OVERRIDE", "Windows");
        StartOnDarkDesktop();
        qunsetenv("QT_STYLE_OVERRIDE");
        // The element type is spelled out because the two controls have different pointer types,
        // from which a braced list cannot deduce a common one. Both belong to classes that were
        // given a palette of their own.
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 Control<QPlainTextEdit>(Form2, "Memo1"), Control<QLabel>(Form5, "Label1")})
            QVERIFY2(ReadableText(widget), qPrintable(widget->objectName()));
    }

    void navyTextStaysReadable_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("diagnosis memo") << "Form2"
                                        << "Memo1";
        for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"})
            QTest::newRow(label) << "Form5" << label;
        QTest::newRow("status panel") << "Form1"
                                      << "Panel1";
        QTest::newRow("name field") << "Form1"
                                    << "Edit1";
    }

    void navyTextStaysReadable() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        // The rows name widgets of different classes, so the lookup goes through the common base
        // QWidget. findChild gives null for an unknown name, which the next check stops on.
        auto* widget = ProgramFixture::Form(window)->findChild<QWidget*>(control);
        QVERIFY(widget);
        QVERIFY(ReadableText(widget));
    }

    // The OK picture is the program's own whatever icon theme the desktop
    // names: Qt's green tick, as drawn where no icon theme is set.
    void okGlyphIsTheProgramsOwn() {
        auto* ok = Control<TBitBtn>(Form5, "BitBtn1");
        Form5->show();
        const QImage drawn = ok->icon().pixmap(ok->iconSize()).toImage();
        // Hidden before the checks, because a failing check returns at once and would leave the
        // window open.
        Form5->hide();
        QVERIFY(!drawn.isNull());
        const QImage own =
            QIcon(QStringLiteral(
                      ":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png"))
                .pixmap(ok->iconSize())
                .toImage();
        // QImage treats pictures in different pixel formats as unequal even when they look the
        // same, so the expected one is brought to the format of the drawn one first.
        QCOMPARE(drawn, own.convertToFormat(drawn.format()));
    }

    // The readability tests would also pass with the scheme's light text on a dark ground; this
    // one pins the colours themselves. The memo draws with the Text role and the label with
    // WindowText, hence the different roles.
    void navyIsKept() {
        // Ours, not the scheme's: the designed colour of the texts.
        const QColor navy(0, 0, 128);
        QCOMPARE(Control<QPlainTextEdit>(Form2, "Memo1")->palette().color(QPalette::Text), navy);
        QCOMPARE(Control<QLabel>(Form5, "Label1")->palette().color(QPalette::WindowText), navy);
        QCOMPARE(Control<QPlainTextEdit>(Form2, "Memo1")->palette().color(QPalette::Base),
                 QColor(Qt::white));
    }

    void openListRowsAre13PixelsHigh_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("style"); // the program's own, or one the user named
        for (const char* style : {"Windows", "Fusion"}) {
            QTest::addRow("collection, %s", style) << "ComboBox1" << style;
            QTest::addRow("size, %s", style) << "ComboBox2" << style;
        }
    }

    void openListRowsAre13PixelsHigh() {
        QFETCH(QString, list);
        QFETCH(QString, style);
        auto* combo = Form3->findChild<QComboBox*>(list);
        QVERIFY(combo);
        // The name is kept, not the pointer, since setStyle can delete the style it replaces. The
        // guard restores the style on every way out, including the early return of a failed check.
        const QString programStyle = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(programStyle); });
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        combo->showPopup();
        QAbstractItemView* rows = combo->view();
        // The popup may take a few turns of the event loop to appear, so its visibility is polled
        // before the rows are measured.
        QTRY_VERIFY(rows->isVisible());
        for (int row = 0; row < combo->count(); ++row)
            QCOMPARE(rows->visualRect(rows->model()->index(row, 0)).height(), 13);
        combo->hidePopup();
        Form3->hide();
    }

    void memoOpensOnItsFirstLine() {
        // A miss beside OK, a refusal at 16 and a cancel: a diagnosis longer
        // than the memo.
        ProgramFixture::TypeName(QStringLiteral("Петя"));
        QString firstVisibleLine;
        // Starts at a value that fails the comparison with 0, so a handler that did not run cannot
        // pass for an unscrolled memo.
        int scrolled = -1;
        int scrollRange = 0;
        // The answers are queued before the first click, one for each window in the order they
        // open, because a click that opens a modal window returns only once that window has
        // closed.
        ModalAnswerer answerer;
        answerer.Then(Answers::Dismiss())
            .Then(Answers::Dismiss())
            .Then(Answers::Click("Button2")) // "Отменить"
            .Then([&](QWidget*) {
                // This click opens the options and the unpacking, which the two steps queued last
                // answer while this handler waits. When it returns, the memo holds the diagnosis.
                ClickAt(Control<TButton>(Form2, "Button1")); // "Просмотреть"
                QCoreApplication::processEvents();
                QPlainTextEdit* memo = Control<QPlainTextEdit>(Form2, "Memo1");
                // The block at the top-left corner may be wrapped over several rows, so its text
                // alone does not prove that the memo is unscrolled; the scroll bar's value is read
                // as well.
                firstVisibleLine = memo->cursorForPosition(QPoint(0, 0)).block().text();
                scrolled = memo->verticalScrollBar()->value();
                scrollRange = memo->verticalScrollBar()->maximum();
                ClickAt(Control<TBitBtn>(Form2, "BitBtn2")); // "Выход"
            })
            .Then(Answers::Click("BitBtn1"))
            .Then(ProgramFixture::FinishUnpacking);

        ClickAt(Form1, Control<TButton>(Form1, "Button1")->pos() + QPoint(-10, 12));
        ProgramFixture::PressOk();
        ProgramFixture::TypeAge("25");
        ProgramFixture::PressOk();
        ProgramFixture::PressOk();

        QVERIFY(answerer.AllAnswered());
        // Without this, a scroll value of 0 would prove nothing.
        QVERIFY2(scrollRange > 0, "the diagnosis fits the memo: nothing to scroll");
        QCOMPARE(scrolled, 0);
        QCOMPARE(firstVisibleLine, ExpectedText(Expected::MemoStart[0]));
    }

    void contextMenusAreRussian_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("name field") << "Edit1";
        QTest::newRow("diagnosis memo") << "Memo1";
    }

    void contextMenusAreRussian() {
        QFETCH(QString, control);
        // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(
            control == QLatin1String("Edit1")
                ? Control<TEdit>(Form1, "Edit1")->createStandardContextMenu()
                : Control<QPlainTextEdit>(Form2, "Memo1")->createStandardContextMenu());
        QVERIFY(menu);
        // Two Latin letters in a row count as a word; a single one does not.
        const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
        int entries = 0;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++entries;
            // The shortcut after the tab ("Ctrl+Z") is the keyboard's, not a word.
            const QString words = action->text().section(u'\t', 0, 0);
            QVERIFY2(!words.contains(latinWord), qPrintable(words));
        }
        // Keeps an empty menu from passing, since the loop would then have checked nothing.
        QVERIFY(entries >= 2);
    }

    // These are the source texts by which the translation is looked up, so the ampersands belong
    // to the key and must stand where Qt has them.
    void spinFieldEntriesAreRussian_data() {
        QTest::addColumn<QString>("english");
        QTest::newRow("step up") << "&Step up";
        QTest::newRow("step down") << "Step &down";
        QTest::newRow("select all") << "&Select All";
    }

    void spinFieldEntriesAreRussian() {
        QFETCH(QString, english);
        const QString shown =
            QCoreApplication::translate("QAbstractSpinBox", english.toUtf8().constData());
        // translate returns the source text itself when it finds no translation. The Cyrillic
        // check after it also rejects a translation into some other language.
        QVERIFY2(shown != english, qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))),
                 qPrintable(shown));
    }
};

MORVISK_TEST_SUITE(LookTest);

#include "look_test.moc"
