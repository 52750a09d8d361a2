// Message boxes and centred dialogs open in the middle of the main window's
// monitor, wherever that monitor lies on the desktop. Needs a desktop of two
// monitors (the offscreen platform with two-screens.json); skipped otherwise.

#include "tests/support/ModalAnswerer.h"
#include "tests/support/QtSuites.h"
#include "widgets/ShowMessage.h"
#include "widgets/TApplication.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

// Each test gets its own TApplication and main window from init, opens one modal window and
// compares that window's centre with the centre of FMainScreen.
class ScreenPlacementTest : public QObject {
    Q_OBJECT

    int FArgc = 1;
    // Sixteen characters and the closing zero fill the array exactly. The argument members stand
    // before FApplication, so they are destroyed after it.
    char FProgram[17] = "/usr/bin/Morvisk";
    char* FArgv[2] = {FProgram, nullptr};
    std::unique_ptr<TApplication> FApplication;
    QRect FMainScreen;

    static QString Describe(QPoint centre, QRect screen) {
        return QStringLiteral("window centre %1,%2, screen %3,%4 %5x%6")
            .arg(centre.x())
            .arg(centre.y())
            .arg(screen.x())
            .arg(screen.y())
            .arg(screen.width())
            .arg(screen.height());
    }

private slots:
    void init() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("needs a desktop of two monitors");
        // The main window on the second monitor, away from the desktop's origin.
        FMainScreen = screens.at(1)->geometry();
        // Application is used just below, so the object has to be built first.
        FApplication = std::make_unique<TApplication>(FArgc, FArgv);
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->move(FMainScreen.topLeft() + QPoint(100, 100));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }

    void cleanup() { FApplication.reset(); }

    void messageBox() {
        QRect frame;
        ModalAnswerer answerer;
        // The call that opens the box returns only once the box is closed, so the handler is
        // queued beforehand and takes the frame while the box is still up.
        answerer.Then([&](QWidget* window) {
            frame = window->frameGeometry();
            Answers::Dismiss()(window);
        });

        ShowMessage(QStringLiteral("Ненадо! Не щёлкай по мне."));

        // Checked first, because without an answered window frame would still be the empty
        // rectangle.
        QVERIFY(answerer.AllAnswered());
        // The sum of both offsets may be 2, which leaves room for rounding: one pixel off on each
        // axis passes, 2 and 1 make 3 and fail.
        QVERIFY2((frame.center() - FMainScreen.center()).manhattanLength() <= 2,
                 qPrintable(Describe(frame.center(), FMainScreen)));
    }

    void centredDialog() {
        TForm dialog;
        // An even width and an odd height, so the two axes round differently when halved.
        dialog.resize(192, 191);
        dialog.SetCenterOnShow(true);
        dialog.SetCloseBox(false);
        QRect frame;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            frame = window->frameGeometry();
            ForceClose(window);
        });

        dialog.ShowModal();

        QVERIFY(answerer.AllAnswered());
        QVERIFY2((frame.center() - FMainScreen.center()).manhattanLength() <= 2,
                 qPrintable(Describe(frame.center(), FMainScreen)));
    }
};

MORVISK_TEST_SUITE(ScreenPlacementTest);

#include "screen_placement_test.moc"
