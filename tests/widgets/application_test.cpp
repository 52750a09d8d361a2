// The application object's title and the message box every reply is shown in.

#include "ModalAnswerer.h"
#include "QtSuites.h"
#include "ShowMessage.h"
#include "TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <optional>

class ApplicationTest : public QObject {
    Q_OBJECT

    struct BoxSeen {
        QString Title;
        QString Text;
        QString LabelText;
        Qt::TextFormat Format = Qt::AutoText;
        qsizetype Buttons = 0;
        QMessageBox::Icon Icon = QMessageBox::Information;
        bool IconPixmapEmpty = false;
        QRect Frame;
    };

private slots:
    void titleFromProgramPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed program") << "/usr/bin/Morvisk"
                                           << "Morvisk";
        QTest::newRow("capitals and an extension") << "MORVISK.EXE"
                                                   << "Morvisk";
        // The first letter keeps its case; only the letters after it are lowered.
        QTest::newRow("dotted folder, two extensions") << "/a.b/morvisk.bin.x"
                                                       << "morvisk";
        QTest::newRow("one letter") << "x"
                                    << "x";
        QTest::newRow("mixed case") << "/usr/bin/mOrViSk"
                                    << "morvisk";
        QTest::newRow("Cyrillic name")
            << QStringLiteral("/opt/МОРВИСК.exe") << QStringLiteral("Морвиск");
        QTest::newRow("relative path") << "./build/forms/Morvisk"
                                       << "Morvisk";
        QTest::newRow("no program name") << ""
                                         << "";
    }

    void titleFromProgramPath() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromProgramPath(path), title);
    }

    void applicationTitleComesFromTheProgramFile() {
        int argc = 1;
        char program[] = "/opt/MORVISK.EXE";
        char* argv[] = {program, nullptr};
        TApplication application(argc, argv);
        QCOMPARE(Application, &application);
        QCOMPARE(application.Title(), QStringLiteral("Morvisk"));
    }

    void showMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("reply") << QStringLiteral("Ненадо! Не щёлкай по мне.");
        QTest::newRow("markup shows literally") << QStringLiteral("<b>Косой!</b> &amp;");
        QTest::newRow("quotes and spaces") << QStringLiteral("  Итак, зовут тебя \"\"!  ");
    }

    void showMessage() {
        QFETCH(QString, text);
        int argc = 1;
        char program[] = "/usr/bin/Morvisk";
        char* argv[] = {program, nullptr};
        TApplication application(argc, argv);

        std::optional<BoxSeen> seen;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box) {
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                seen = BoxSeen{box->windowTitle(),
                               box->text(),
                               label ? label->text() : QString(),
                               label ? label->textFormat() : Qt::AutoText,
                               box->buttons().size(),
                               box->icon(),
                               box->iconPixmap().isNull(),
                               box->frameGeometry()};
            }
            Answers::Dismiss()(window);
        });

        ShowMessage(text);

        QVERIFY(answerer.AllAnswered());
        QVERIFY(seen.has_value());
        QCOMPARE(seen->Title, QStringLiteral("Morvisk"));
        QCOMPARE(seen->Text, text);
        QCOMPARE(seen->LabelText, text);
        QCOMPARE(seen->Format, Qt::PlainText);
        QCOMPARE(seen->Buttons, 1);
        QCOMPARE(seen->Icon, QMessageBox::NoIcon);
        QVERIFY(seen->IconPixmapEmpty);
        // Centred on the screen, to the pixel or the frame's width.
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        QVERIFY2((seen->Frame.center() - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("box centre %1,%2, screen centre %3,%4")
                                .arg(seen->Frame.center().x())
                                .arg(seen->Frame.center().y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    }
};

MORVISK_TEST_SUITE(ApplicationTest);

#include "application_test.moc"
