// The status panel answers a click anywhere on it, its caption included, and
// only a real click: pressed and released over it.

#include "QtSuites.h"
#include "TPanel.h"
#include "UserInput.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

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

    void captionIsTheAccessibleName() {
        QCOMPARE(FPanel->accessibleName(), FPanel->Caption());
        FPanel->setCaption(QStringLiteral("Ну ты даёшь!!!"));
        QCOMPARE(FPanel->accessibleName(), QStringLiteral("Ну ты даёшь!!!"));
    }
};

MORVISK_TEST_SUITE(PanelTest);

#include "panel_test.moc"
