// The status panel answers a click anywhere on it, its caption included, and
// only a real click: pressed and released over it.

#include "tests/support/QtSuites.h"
#include "tests/support/UserInput.h"
#include "widgets/TPanel.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <qdrawutil.h>

#include <memory>

namespace {

// The panel as it was drawn before it kept its caption's layout: measured
// with the font metrics, then drawn by QPainter::drawText centred in a
// rectangle of that width. The real panel must look exactly like it.
class TDrawTextPanel : public QWidget {
public:
    using QWidget::QWidget;
    QString Caption;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect inner = rect();
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
        qDrawShadePanel(&painter, inner, palette(), false, 1);
        inner.adjust(1, 1, -1, -1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setClipRect(inner);
        const int width = painter.fontMetrics().horizontalAdvance(Caption);
        const QRect line(inner.center().x() - width / 2, inner.top(), width, inner.height());
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, Caption);
    }
};

// Counts the paint events a widget receives.
class TPaintCount : public QObject {
public:
    explicit TPaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

QString Repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

} // namespace

class PanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> FWindow;
    TPanel* FPanel = nullptr;

private slots:
    void init() {
        FWindow = std::make_unique<QWidget>();
        FWindow->resize(300, 120);
        FPanel = new TPanel(FWindow.get());
        FPanel->setGeometry(0, 70, 300, 25);
        FPanel->setCaption(QStringLiteral("Итак, зовут тебя \"Вася\"!"));
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    }

    void cleanup() { FWindow.reset(); }

    void clickAnywhereIsAClick_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("on the caption") << QPoint(150, 12);
        QTest::newRow("left of the caption") << QPoint(3, 12);
        QTest::newRow("top-left corner") << QPoint(0, 0);
        QTest::newRow("bottom-right corner") << QPoint(299, 24);
    }

    void clickAnywhereIsAClick() {
        QFETCH(QPoint, at);
        QSignalSpy clicks(FPanel, &TPanel::OnClick);
        ClickAt(FPanel, at);
        QCOMPARE(clicks.count(), 1);
    }

    void emptyBorderlessPanelStillAnswers() {
        // The hidden panel around the main window's OK button looks like bare window.
        FPanel->setCaption(QString());
        FPanel->setBevel(false);
        QSignalSpy clicks(FPanel, &TPanel::OnClick);
        ClickAt(FPanel);
        QCOMPARE(clicks.count(), 1);
    }

    void notAClick_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("pressed inside, released outside")
            << QPoint(150, 82) << QPoint(150, 30) << Qt::LeftButton;
        QTest::newRow("pressed outside, released inside")
            << QPoint(150, 30) << QPoint(150, 82) << Qt::LeftButton;
        QTest::newRow("right button") << QPoint(150, 82) << QPoint(150, 82) << Qt::RightButton;
    }

    void notAClick() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(Qt::MouseButton, button);
        QSignalSpy clicks(FPanel, &TPanel::OnClick);
        QWindow* window = FWindow->windowHandle();
        QTest::mousePress(window, button, Qt::NoModifier, press);
        QTest::mouseMove(window, release);
        QTest::mouseRelease(window, button, Qt::NoModifier, release);
        QCOMPARE(clicks.count(), 0);
    }

    // Captions short enough to show whole, so that both panels draw the same
    // text; at the fonts the windows use and others, odd and even sizes and
    // panel widths, so that every rounding of the centring shows.
    void captionLooksAsQtDrawsIt_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        const struct {
            const char* Name;
            QString Text;
        } captions[] = {
            {"one letter", QStringLiteral("Я")},
            {"greeting", QStringLiteral("Итак, зовут тебя \"Сергей\"!")},
            {"nickname", QStringLiteral("А! Серёга, это же ты!!!")},
            {"spaces at both ends", QStringLiteral("  j Вася f  ")},
            {"ink beyond the letters", QStringLiteral("jВася f")},
            {"right to left", QStringLiteral("Итак, зовут тебя \"שלום\"!")},
            {"emoji and marks", QStringLiteral("Итак, \U0001F600 й\u0301 \"x\u0308\"!")},
            {"wider than the panel", Repeated(QStringLiteral("Сергей "), 120)},
            {"wider than the panel, both directions",
             Repeated(QStringLiteral("Сергей שלום "), 130)},
            {"tab and separator", QStringLiteral("a\tb\u009cc")},
        };
        const struct {
            const char* Family;
            int Pixels;
        } fonts[] = {
            {"Liberation Sans", 11},  {"Liberation Sans", 12}, {"DejaVu Sans", 13},
            {"Liberation Serif", 17}, {"Liberation Mono", 13},
        };
        for (const auto& font : fonts) {
            for (const int width : {312, 301}) {
                for (const auto& caption : captions) {
                    QTest::addRow("%s %dpx, %d wide, %s", font.Family, font.Pixels, width,
                                  caption.Name)
                        << QString::fromLatin1(font.Family) << font.Pixels << width << caption.Text;
                }
            }
        }
    }

    void captionLooksAsQtDrawsIt() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(int, width);
        QFETCH(QString, caption);
        if (!QFontDatabase::hasFamily(family))
            QSKIP("font not installed");
        QFont font(family);
        font.setPixelSize(pixels);
        FPanel->setFont(font);
        FPanel->resize(width, 25);
        FPanel->setCaption(caption);
        TDrawTextPanel expected(FWindow.get());
        expected.setFont(font);
        expected.resize(width, 25);
        expected.Caption = caption;
        // Twice: the first repaint lays the caption out, the second draws the
        // kept layout. The pixels are compared, not the image formats: grab()
        // gives an opaque widget an image without alpha.
        const auto shown = [](QWidget& widget) {
            return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage first = shown(*FPanel);
        QCOMPARE(first, shown(expected));
        QCOMPARE(shown(*FPanel), first);
    }

    void newCaptionLooksAsIfAllWereRedrawn() {
        // A new caption repaints the inside of the bevel only: what the
        // window shows must be what a repaint of everything shows.
        const auto shown = [this] {
            QCoreApplication::processEvents();
            return FWindow->screen()->grabWindow(FWindow->winId()).toImage();
        };
        for (const QString& caption :
             {QStringLiteral("Ну ты даёшь!!!"), QStringLiteral("А! Серёга, это же ты!!!"),
              QString(), Repeated(QStringLiteral("Сергей "), 200), QStringLiteral("Я")}) {
            FPanel->setCaption(caption);
            const QImage afterChange = shown();
            FWindow->repaint();
            QCOMPARE(afterChange, shown());
        }
    }

    void newCaptionRepaintsThePanelAlone() {
        // Each letter typed in the name field changes the caption: the window
        // behind the panel is not painted again first.
        QCoreApplication::processEvents();
        TPaintCount windowPaints(FWindow.get()), panelPaints(FPanel);
        FPanel->setCaption(QStringLiteral("Ну ты даёшь!!!"));
        QCoreApplication::processEvents();
        QCOMPARE(panelPaints.Count, 1);
        QCOMPARE(windowPaints.Count, 0);
    }

    void captionIsTheAccessibleName() {
        QCOMPARE(FPanel->accessibleName(), FPanel->Caption());
        FPanel->setCaption(QStringLiteral("Ну ты даёшь!!!"));
        QCOMPARE(FPanel->accessibleName(), QStringLiteral("Ну ты даёшь!!!"));
    }
};

MORVISK_TEST_SUITE(PanelTest);

#include "panel_test.moc"
