// Fonts as the user sees them: every control draws the face it was designed
// with or its installed stand-in, at its designed size and colour; message
// boxes and menus use the windows' font; the about box's labels fit; the
// diagnosis memo is laid out once, at its own font, when it first shows.

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "tests/support/Controls.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtSuites.h"
#include "widgets/ShowMessage.h"
#include "widgets/TBitBtn.h"

#include <QColor>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <optional>

namespace {

// The face, size, weight and style a widget really draws with.
struct DrawnFont {
    QString Family;
    int Pixels = 0;
    int Weight = QFont::Normal;
    bool Italic = false;

    explicit DrawnFont(const QFont& font)
        : Family(QFontInfo(font).family()), Pixels(QFontInfo(font).pixelSize()),
          Weight(QFontInfo(font).weight()), Italic(QFontInfo(font).italic()) {}
    bool operator==(const DrawnFont&) const = default;
};

char* toString(const DrawnFont& font) {
    return QTest::toString(QStringLiteral("%1 %2 px, weight %3%4")
                               .arg(font.Family)
                               .arg(font.Pixels)
                               .arg(font.Weight)
                               .arg(font.Italic ? QStringLiteral(", italic") : QString()));
}

QWidget* Control(const QString& path) {
    const QStringList names = path.split(QLatin1Char('.'));
    TForm* form = ProgramFixture::Form(names.first());
    if (!form || names.size() == 1)
        return form;
    return form->findChild<QWidget*>(names.last());
}

// The popup menu the widget opens on a right click, as it is shown. Some
// fields run the menu's own loop (answered from a timer), others leave it
// open and return.
std::optional<DrawnFont> ContextMenuFont(QWidget* widget) {
    std::optional<DrawnFont> seen;
    const auto look = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            seen.emplace(menu->font());
            menu->close();
        }
    };
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, look);
    answer.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    deadline.start(3000);
    const QPoint centre = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
    QCoreApplication::sendEvent(widget, &event);
    if (!seen)
        look();
    return seen;
}

int LaidOutLines(const QTextDocument* document) {
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// Notes each font change of the diagnosis memo as it arrives, before the
// memo takes it: whether its document held its lines yet, and how many of
// them had been laid out.
class TMemoFontChanges final : public QObject {
public:
    struct TChange {
        bool Empty = true;
        int LaidOut = 0;
    };
    std::vector<TChange> Changes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && watched->objectName() == "Memo1") {
            if (const auto* memo = qobject_cast<QPlainTextEdit*>(watched))
                Changes.push_back({memo->document()->isEmpty(), LaidOutLines(memo->document())});
        }
        return false;
    }
};

void ExpectMessageBoxInWindowsFont() {
    std::optional<DrawnFont> boxFont, textFont;
    ModalAnswerer answerer;
    answerer.Then([&](QWidget* box) {
        boxFont.emplace(box->font());
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            textFont.emplace(label->font());
        Answers::Dismiss()(box);
    });
    ShowMessage(QStringLiteral("Проверка"));
    QVERIFY(answerer.AllAnswered());
    QVERIFY(boxFont && textFont);
    QCOMPARE(*boxFont, DrawnFont(Form1->font()));
    QCOMPARE(*textFont, DrawnFont(Form1->font()));
}

void ExpectContextMenuInWindowsFont(const QString& control) {
    QWidget* widget = Control(control);
    QVERIFY(widget);
    const std::optional<DrawnFont> menuFont = ContextMenuFont(widget);
    QVERIFY(menuFont);
    QCOMPARE(*menuFont, DrawnFont(Form1->font()));
}

} // namespace

class ProgramFontsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void everyFamilyAskedForIsInstalled() {
        // A family the machine lacks would make Qt search all its fonts for
        // a fallback, for each new size and script.
        for (TForm* form : std::initializer_list<TForm*>{Form1, Form2, Form3, Form4, Form5}) {
            QList<QWidget*> widgets = form->findChildren<QWidget*>();
            widgets.prepend(form);
            for (QWidget* widget : widgets) {
                for (const QString& family : widget->font().families())
                    QVERIFY2(QFontDatabase::hasFamily(family),
                             qPrintable(widget->objectName() + ": " + family));
            }
        }
    }

    void designedFonts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("fixedPitch");
        QTest::addColumn<QColor>("colour");
        const QColor navy(0, 0, 128);
        QTest::newRow("main window") << "Form1" << 11 << false << QColor();
        QTest::newRow("name field") << "Form1.Edit1" << 11 << false << QColor();
        QTest::newRow("status panel") << "Form1.Panel1" << 11 << false << QColor();
        QTest::newRow("diagnosis memo") << "Form2.Memo1" << 13 << true << navy;
        QTest::newRow("options list") << "Form3.ComboBox1" << 11 << false << QColor();
        QTest::newRow("unpacking bar") << "Form4.ProgressBar1" << 11 << false << QColor();
        QTest::newRow("about caption") << "Form5.Label2" << 16 << false << navy;
        QTest::newRow("about address") << "Form5.Label6" << 11 << false << QColor();
    }

    void designedFonts() {
        QFETCH(QString, control);
        QFETCH(int, pixels);
        QFETCH(bool, fixedPitch);
        QFETCH(QColor, colour);
        QWidget* widget = Control(control);
        QVERIFY(widget);
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), pixels);
        QCOMPARE(QFontInfo(widget->font()).fixedPitch(), fixedPitch);
        // Every font of the design is upright and of normal weight, whatever
        // the desktop's own font is.
        QCOMPARE(QFontInfo(widget->font()).weight(), int(QFont::Normal));
        QVERIFY(!QFontInfo(widget->font()).italic());
        if (colour.isValid()) {
            QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
            QCOMPARE(widget->palette().color(QPalette::Text), colour);
        }
    }

    void dropDownListsWaitUntilOpened() {
        // Building a list's drop-down window costs start-up time and memory;
        // a font applied after the lists exist would build both.
        for (QComboBox* list : Form3->findChildren<QComboBox*>()) {
            const QList<QWidget*> inside = list->findChildren<QWidget*>();
            for (QWidget* widget : inside)
                QVERIFY2(!widget->isWindow(), qPrintable(list->objectName()));
        }
    }

    void messageBoxUsesTheWindowsFont() { ExpectMessageBoxInWindowsFont(); }

    void contextMenusUseTheWindowsFont_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("name field") << "Form1.Edit1";
        QTest::newRow("age field") << "Form1.SpinEdit1";
    }

    void contextMenusUseTheWindowsFont() {
        QFETCH(QString, control);
        ExpectContextMenuInWindowsFont(control);
    }
};

// A platform theme that sets its fonts once the program runs, as qt6ct and
// KDE's do: a large general font, a menu and a message box font of their own.
class ThemeFontsTest : public ProgramTest {
    Q_OBJECT

    static void SetLargeFonts() {
        QFont general(QStringLiteral("DejaVu Sans"));
        general.setPointSize(14);
        QGuiApplication::setFont(general);
        QFont menu = general;
        menu.setPointSize(16);
        QApplication::setFont(menu, "QMenu");
        QApplication::setFont(general, "QMessageBox");
        QEvent themeChanged(QEvent::ThemeChange);
        QCoreApplication::sendEvent(qApp, &themeChanged);
    }

private slots:
    void messageBoxKeepsTheWindowsFont() {
        SetLargeFonts();
        ExpectMessageBoxInWindowsFont();
    }

    void contextMenusKeepTheWindowsFont_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("name field") << "Form1.Edit1";
        QTest::newRow("age field") << "Form1.SpinEdit1";
    }

    void contextMenusKeepTheWindowsFont() {
        QFETCH(QString, control);
        SetLargeFonts();
        ExpectContextMenuInWindowsFont(control);
    }
};

class AboutBoxFitTest : public ProgramTest {
    Q_OBJECT

private slots:
    void labelsTakeTheirTextsSizeWhenShown() {
        // Run twice by the suite: with this machine's fonts, and with a font
        // setup that offers DejaVu only, far wider than the designed faces.
        const QString expectedFamily = qEnvironmentVariable("MORVISK_TEST_FONT_FAMILY");
        if (!expectedFamily.isEmpty())
            QCOMPARE(QFontInfo(Form5->font()).family(), expectedFamily);

        const QList<QLabel*> labels = Form5->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        // Until the box is first shown, the labels keep their layout's sizes:
        // measuring text at start-up would cost for a box few users open.
        const QHash<QString, QSize> layoutSizes = {
            {"Label1", {159, 20}}, {"Label2", {90, 20}},  {"Label3", {89, 20}},
            {"Label4", {130, 20}}, {"Label5", {114, 20}}, {"Label6", {61, 13}},
        };
        QList<QRect> designed;
        for (const QLabel* label : labels) {
            QCOMPARE(label->size(), layoutSizes.value(label->objectName()));
            designed.append(label->geometry());
        }

        QList<QRect> shown;
        QList<QSize> needed;
        QList<int> spaces;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            for (const QLabel* label : labels) {
                shown.append(label->geometry());
                needed.append(label->sizeHint());
                spaces.append(label->fontMetrics().horizontalAdvance(u' '));
            }
            Answers::Click("BitBtn1")(window);
        });
        Form5->ShowModal();
        QVERIFY(answerer.AllAnswered());

        // Every text fits at its designed place: none runs out of the window,
        // under the button or closer than two spaces to the next label on its
        // line, so that the columns read as columns, whatever the faces.
        const QRect window = Form5->rect();
        const QRect button = Control<TBitBtn>(Form5, "BitBtn1")->geometry();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QString name = labels[i]->objectName();
            const QRect& label = shown[i];
            QCOMPARE(label.size(), needed[i]);
            QCOMPARE(label.topLeft(), designed[i].topLeft());
            QVERIFY2(window.contains(label), qPrintable(name + " runs out of the window"));
            QVERIFY2(!label.intersects(button), qPrintable(name + " lies under the button"));
            for (qsizetype j = 0; j < labels.size(); ++j) {
                const bool sameLine =
                    label.top() <= shown[j].bottom() && shown[j].top() <= label.bottom();
                if (j != i && sameLine && shown[j].left() > label.left())
                    QVERIFY2(shown[j].left() - label.right() - 1 >= 2 * spaces[i],
                             qPrintable(QStringLiteral("%1 ends %2 px before %3")
                                            .arg(name)
                                            .arg(shown[j].left() - label.right() - 1)
                                            .arg(labels[j]->objectName())));
                if (j > i)
                    QVERIFY2(!label.intersects(shown[j]),
                             qPrintable(name + " overlaps " + labels[j]->objectName()));
            }
        }
    }
};

// Laying out the memo's document loads its font; a font given to the memo
// after that lays the document out again. Neither is seen until the
// diagnosis shows.
class MemoLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void memoIsLaidOutOnceAtItsOwnFont() {
        TMemoFontChanges seen;
        qApp->installEventFilter(&seen);
        std::optional<ProgramFixture> program(std::in_place);
        qApp->removeEventFilter(&seen);
        QVERIFY(program->Started());
        // One font, given to the document once it holds its lines and before
        // any of them is laid out.
        QCOMPARE(seen.Changes.size(), 1u);
        QVERIFY(!seen.Changes.front().Empty);
        QCOMPARE(seen.Changes.front().LaidOut, 0);

        QPlainTextEdit* memo = Control<QPlainTextEdit>(Form2, "Memo1");
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(LaidOutLines(memo->document()), 0); // the offer hides the memo

        memo->show();
        QTRY_VERIFY(LaidOutLines(memo->document()) >= 3);
        QCOMPARE(memo->document()->defaultFont(), memo->font());
    }
};

class OptionsListsFitTest : public ProgramTest {
    Q_OBJECT

private slots:
    void everyItemShowsWholeInTheClosedList() {
        // Run twice by the suite, as the about box is: DejaVu is far wider
        // than the designed face.
        struct TCut {
            QString List;
            QString Item;
            int Width;
            int Room;
        };
        QList<TCut> cut;
        int lists = 0;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            for (QComboBox* list : window->findChildren<QComboBox*>()) {
                ++lists;
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.editable = list->isEditable();
                option.subControls = QStyle::SC_All;
                // The chosen item is drawn a pixel inside the field each side.
                const int room = list->style()
                                     ->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list)
                                     .width() -
                                 2;
                for (int i = 0; i < list->count(); ++i) {
                    const int width = list->fontMetrics().horizontalAdvance(list->itemText(i));
                    if (width > room)
                        cut.append({list->objectName(), list->itemText(i), width, room});
                }
            }
            Answers::Click("BitBtn1")(window);
        });
        Form3->ShowModal();
        QVERIFY(answerer.AllAnswered());
        QCOMPARE(lists, 2);
        for (const TCut& item : cut)
            qWarning("%s: \"%s\" is %d pixels wide, the list shows %d", qPrintable(item.List),
                     qPrintable(item.Item), item.Width, item.Room);
        QVERIFY(cut.isEmpty());
    }
};

MORVISK_TEST_SUITE(ProgramFontsTest);
MORVISK_TEST_SUITE(MemoLayoutTest);
MORVISK_TEST_SUITE(AboutBoxFitTest);
MORVISK_TEST_SUITE(OptionsListsFitTest);
MORVISK_TEST_SUITE(ThemeFontsTest);
#include "fonts_test.moc"
