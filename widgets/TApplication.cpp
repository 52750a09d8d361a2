#include "TApplication.h"

#include "ProgramFonts.h"
#include "ProgramLook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

TApplication* Application = nullptr;

namespace {

// Screen readers should see the program's windows as windows, not as bare
// widgets.
QAccessibleInterface* FormAccessibility(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

QString TitleFromProgramPath(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void PreferX11OnWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QString RunningProgramFile(const QString& fallback) {
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return running.isEmpty() ? fallback : running;
}

void MoveToScreenCentre(QWidget* window) {
    const QRect area = Application ? Application->ScreenArea() : QRect();
    if (area.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    window->move(area.left() + (area.width() - frame.width()) / 2,
                 area.top() + (area.height() - frame.height()) / 2);
}

TApplication::TApplication(int& argc, char** argv) {
    if (!QCoreApplication::instance())
        FApp.emplace(argc, argv);
    const QString called = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
    FTitle = TitleFromProgramPath(RunningProgramFile(called));
    Application = this;
}

TApplication::~TApplication() {
    // Windows go before the Qt application object.
    while (!FForms.empty())
        FForms.pop_back();
    Application = nullptr;
}

void TApplication::Initialize() {
    UseProgramFonts();
    UseProgramLook();
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(FormAccessibility);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(FTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("morvisk"));
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    FForms.push_back(std::move(form));
    if (!FMainForm)
        FMainForm = created;
    created->FinishLayout();
    created->DoCreate();
}

int TApplication::Run() {
    if (!FMainForm)
        return 0;
    FMainForm->show();
    FRunning = true;
    const int code = QApplication::exec();
    FRunning = false;
    return code;
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FRunning)
        QCoreApplication::quit();
}

QWidget* TApplication::ModalOwner() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return FMainForm;
}

QRect TApplication::ScreenArea() const {
    QScreen* screen = nullptr;
    if (FMainForm)
        screen = QGuiApplication::screenAt(FMainForm->frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
