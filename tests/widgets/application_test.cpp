// The application object's title and the message box every reply is shown in.

#include "startup/PlatformChoice.h"
#include "startup/ProgramTitle.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/QtSuites.h"
#include "widgets/ShowMessage.h"
#include "widgets/TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the environment on to
// the child.
extern char** environ;

// Runs the title, platform, style and message box code against tables of cases: Qt Test calls a
// function once for each row of its _data partner. What depends on a real program start is tested
// in a probe program run as a child process. The message box tests create their own TApplication
// and queue an answer before ShowMessage blocks.
class ApplicationTest : public QObject {
    Q_OBJECT

    struct BoxSeen {
        QString Title;
        QString Text;
        // Read from the label inside the box, so it is what the user sees, while Text is what the
        // box was given.
        QString LabelText;
        // The defaults from here to IconPixmapEmpty are all values that showMessage rejects, so a
        // member left unfilled fails the test.
        Qt::TextFormat Format = Qt::AutoText;
        qsizetype Buttons = 0;
        QMessageBox::Icon Icon = QMessageBox::Information;
        bool IconPixmapEmpty = false;
        QRect Frame;
    };

private slots:
    // Only the file name counts, cut at its first dot: "/a.b/morvisk.bin.x" loses the folder with
    // its dot, then ".bin.x", and leaves "morvisk".
    void titleFromProgramPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed program") << "/usr/bin/Morvisk"
                                           << "Morvisk";
        // The extension goes, "M" stays and "ORVISK" is lowered.
        QTest::newRow("capitals and an extension") << "MORVISK.EXE"
                                                   << "Morvisk";
        // The first letter keeps its case; only the letters after it are lowered.
        QTest::newRow("dotted folder, two extensions") << "/a.b/morvisk.bin.x"
                                                       << "morvisk";
        QTest::newRow("one letter") << "x"
                                    << "x";
        QTest::newRow("mixed case") << "/usr/bin/mOrViSk"
                                    << "morvisk";
        // Lowering has to cover letters beyond ASCII: "ОРВИСК" becomes "орвиск".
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

    void displayPlatform_data() {
        // Unset variables are written as a null string.
        QTest::addColumn<QString>("chosen"); // QT_QPA_PLATFORM before start-up
        // This column and the next two are the values of WAYLAND_DISPLAY, XDG_SESSION_TYPE and
        // DISPLAY.
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM afterwards
        // A default QString is null, which the set lambda below tells apart from an empty string:
        // null removes the variable, empty sets it to nothing.
        const QString unset;
        QTest::newRow("Wayland session with XWayland runs on X11") << unset << "wayland-0"
                                                                   << "wayland"
                                                                   << ":0"
                                                                   << "xcb";
        QTest::newRow("Wayland told only by the session type") << unset << unset << "wayland"
                                                               << ":0"
                                                               << "xcb";
        QTest::newRow("the user's choice stands") << "wayland"
                                                  << "wayland-0"
                                                  << "wayland"
                                                  << ":0"
                                                  << "wayland";
        // Without DISPLAY there is no X server to run on, so QT_QPA_PLATFORM has to stay unset
        // even in a Wayland session.
        QTest::newRow("no XWayland: Qt picks") << unset << "wayland-0"
                                               << "wayland" << unset << unset;
        QTest::newRow("plain X11 session untouched") << unset << unset << "x11"
                                                     << ":0" << unset;
    }

    void displayPlatform() {
        QFETCH(QString, chosen);
        QFETCH(QString, wayland);
        QFETCH(QString, sessionType);
        QFETCH(QString, display);
        QFETCH(QString, platform);
        const char* names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};
        QList<QByteArray> saved;
        QList<bool> wasSet;
        // Whether a variable was set is kept beside its value, so that an unset one is removed
        // again afterwards and not left behind empty.
        for (const char* name : names) {
            wasSet.append(qEnvironmentVariableIsSet(name));
            saved.append(qgetenv(name));
        }
        const auto set = [](const char* name, const QString& value) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value.toUtf8());
        };
        set("QT_QPA_PLATFORM", chosen);
        set("WAYLAND_DISPLAY", wayland);
        set("XDG_SESSION_TYPE", sessionType);
        set("DISPLAY", display);

        PreferX11OnWayland();
        const bool isSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
        const QString result = isSet ? qEnvironmentVariable("QT_QPA_PLATFORM") : QString();

        // Restored before the comparison: a failing QCOMPARE returns at once and would leave the
        // changed environment to the tests that follow.
        for (qsizetype i = 0; i < saved.size(); ++i)
            set(names[i], wasSet[i] ? QString::fromUtf8(saved[i]) : QString());
        QCOMPARE(result, platform);
    }

    void applicationTitleComesFromTheRunningFile() {
        // However the program says it was called.
        int argc = 1;
        // An array and not a pointer to a literal, since argv holds writable strings. The name
        // differs from the expected title on purpose: the title must not come from here.
        char program[] = "/opt/MORVISK.EXE";
        char* argv[] = {program, nullptr};
        TApplication application(argc, argv);
        QCOMPARE(Application, &application);
        QCOMPARE(application.Title(), QStringLiteral("widget_tests"));
    }

    void titleOfAProgramStartedThroughALink_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QByteArray>("argv0"); // "=" stands for the path started
        QTest::newRow("link named LinkName") << true << QByteArray("=");
        QTest::newRow("link, argv[0] naming another program") << true << QByteArray("/bin/Other.x");
        QTest::newRow("empty argv[0]") << false << QByteArray();
        QTest::newRow("link and an empty argv[0]") << true << QByteArray();
    }

    // Uses posix_spawn because these rows need argv[0] to differ from the path started, while
    // QProcess passes the program's path as argv[0]. The child prints its title into a pipe, and
    // the title must be the name of the file behind the link.
    void titleOfAProgramStartedThroughALink() {
        QFETCH(bool, throughLink);
        QFETCH(QByteArray, argv0);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString link = folder.filePath(QStringLiteral("LinkName"));
        QVERIFY(QFile::link(QStringLiteral(TITLE_PROBE), link));
        const QByteArray path = QFile::encodeName(throughLink ? link : QStringLiteral(TITLE_PROBE));
        if (argv0 == "=")
            argv0 = path;

        int out[2];
        QCOMPARE(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // For an empty argv0, data() still points to a terminator, so the child gets one empty
        // argument and not an empty list.
        char* args[] = {argv0.data(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, path.constData(), &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        QByteArray printed;
        char buffer[256];
        // Reading ends only when no write end is open any more, which is why the parent has just
        // closed its own. Reading before waitpid also keeps a child from blocking on a full pipe
        // that nobody empties.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, n);
        ::close(out[0]);
        int status = -1;
        if (spawned == 0)
            waitpid(child, &status, 0);

        // The checks wait until here so that a failing one, which returns at once, leaves no open
        // descriptor and no child to be reaped.
        QCOMPARE(spawned, 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(QString::fromUtf8(printed), QStringLiteral("title_probe"));
    }

    void styleNamedByTheUserIsHonoured_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("override"); // QT_STYLE_OVERRIDE
        QTest::addColumn<QString>("style");
        // With neither an argument nor the variable, the program's own choice shows, so this row
        // is the baseline for the others.
        QTest::newRow("none named: the classic one") << QStringList() << QString() << "windows";
        QTest::newRow("-style fusion") << QStringList{"-style", "fusion"} << QString() << "fusion";
        QTest::newRow("-style=fusion") << QStringList{"-style=fusion"} << QString() << "fusion";
        QTest::newRow("--style fusion")
            << QStringList{"--style", "fusion"} << QString() << "fusion";
        QTest::newRow("QT_STYLE_OVERRIDE") << QStringList() << "fusion"
                                           << "fusion";
    }

    void styleNamedByTheUserIsHonoured() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, override);
        QFETCH(QString, style);
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Taken out of the inherited environment first; otherwise a variable set on the machine
        // running the tests would decide the rows that name no override.
        environment.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
        if (!override.isEmpty())
            environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), override);
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(STYLE_PROBE), arguments);
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitCode(), 0);
        // Lowered because the case in which a style reports its name does not matter here.
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).toLower(), style);
    }

    void showMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("reply") << QStringLiteral("Ненадо! Не щёлкай по мне.");
        // A label left to guess the format would take this for rich text, show the name in bold
        // and turn the entity into a plain ampersand.
        QTest::newRow("markup shows literally") << QStringLiteral("<b>Косой!</b> &amp;");
        // The two spaces at either end have to arrive untrimmed.
        QTest::newRow("quotes and spaces") << QStringLiteral("  Итак, зовут тебя \"\"!  ");
        QTest::newRow("one letter") << QStringLiteral("!");
    }

    void showMessage() {
        QFETCH(QString, text);
        int argc = 1;
        char program[] = "/usr/bin/Morvisk";
        char* argv[] = {program, nullptr};
        TApplication application(argc, argv);

        // Stays empty unless the answer meets a QMessageBox, which tells a missing box from one
        // with wrong contents. The values are copied while the box is up, as it cannot be asked
        // after ShowMessage returns.
        std::optional<BoxSeen> seen;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box) {
                // This is the object name Qt gives the text label of its own message box. If no
                // such label is found, the fallback values make the text and format checks fail.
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

        // Blocks in the box's modal loop, where the answer runs, so everything the answer needs is
        // set up above.
        ShowMessage(text);

        QVERIFY(answerer.AllAnswered());
        QVERIFY(seen.has_value());
        QCOMPARE(seen->Title, QStringLiteral("widget_tests")); // the running file's name
        QCOMPARE(seen->Text, text);
        QCOMPARE(seen->LabelText, text);
        QCOMPARE(seen->Format, Qt::PlainText);
        QCOMPARE(seen->Buttons, 1);
        QCOMPARE(seen->Icon, QMessageBox::NoIcon);
        QVERIFY(seen->IconPixmapEmpty);
        // Wide enough for the title bar to show "Morvisk" whole beside its
        // icon and three buttons, however short the text.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // One font height each for the icon and the three buttons: with a font 15 pixels high,
        // that is 60 pixels on top of the title's own width.
        const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(seen->Title) +
                              4 * QFontMetrics(titleFont).height();
        QVERIFY2(seen->Frame.width() >= titleRoom,
                 qPrintable(QStringLiteral("box %1 wide, title needs %2")
                                .arg(seen->Frame.width())
                                .arg(titleRoom)));
        // Centred on the screen, to the pixel or the frame's width.
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        // The distance is the sum of both directions: 2 pixels off each way passes, 3 and 2 does
        // not.
        QVERIFY2((seen->Frame.center() - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("box centre %1,%2, screen centre %3,%4")
                                .arg(seen->Frame.center().x())
                                .arg(seen->Frame.center().y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    }

    void keysThatAnswerAMessageBox_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keysThatAnswerAMessageBox() {
        // Each answers the box as its OK does.
        QFETCH(int, key);
        int argc = 1;
        char program[] = "/usr/bin/Morvisk";
        char* argv[] = {program, nullptr};
        TApplication application(argc, argv);
        bool answered = false;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* window) {
            QWidget* focused = QApplication::focusWidget();
            // Sent where a real key press would go, to the focused widget, and to the window
            // itself only when nothing has the focus.
            QTest::keyClick(focused ? focused : window, Qt::Key(key));
            // The key is handled before keyClick returns, and an answered box is hidden by then,
            // although ShowMessage has yet to return.
            answered = !window->isVisible();
            if (!answered)
                ForceClose(window);
        });

        ShowMessage(QStringLiteral("Как тебя зовут?"));

        // Holds even when the answer had to force the box closed, so whether the key itself worked
        // is checked separately.
        QVERIFY(answerer.AllAnswered());
        QVERIFY(answered);
    }
};

// The registration object is built during static initialisation, so the suite is in the list
// before main reads it.
MORVISK_TEST_SUITE(ApplicationTest);

#include "application_test.moc"
