#include "widgets/TApplication.h"

#include "desktop/Modality.h"
#include "desktop/WindowManagerHints.h"
#include "startup/ProgramFonts.h"
#include "startup/ProgramLook.h"
#include "startup/ProgramTitle.h"
#include "widgets/Accessibility.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) {
    if (!QCoreApplication::instance())
        FApp.emplace(argc, argv);
    const QString called = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
    FTitle = TitleFromProgramPath(RunningProgramFile(called));
    Application = this;
    SetFormOwner(this);
    FDestroyWatch = WindowManager::WatchWindowsDestroyedByOthers(
        [this](QWidget* window) { WindowDestroyedByOthers(window); });
}

TApplication::~TApplication() {
    FDestroyWatch.reset();
    Modality::ReleaseHeldWindows();
    // Windows go before the Qt application object.
    while (!FForms.empty())
        FForms.pop_back();
    SetFormOwner(nullptr);
    Application = nullptr;
}

void TApplication::Initialize() {
    // The style first: setting it has Qt fill in the platform theme's fonts
    // for labels, buttons and menus again, over the program's own.
    UseProgramLook();
    UseProgramFonts();
    UseProgramAccessibility();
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
    Modality::WatchWindows();
    FMainForm->show();
    FRunning = true;
    const int code = QApplication::exec();
    FRunning = false;
    return code;
}

void TApplication::Terminate() {
    FTerminated = true;
    // Every loop ends, the modal ones too, and none starts again: quit()
    // would first ask every window to close, and a modal window refuses.
    if (FRunning)
        QCoreApplication::exit(0);
}

QWidget* TApplication::ModalOwner() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return FMainForm;
}

void TApplication::WindowDestroyedByOthers(QWidget* window) {
    // Without its main window the program could never be ended: end it as
    // the close box would, whatever is open.
    if (window == FMainForm) {
        if (!FTerminated) {
            FMainForm->close();
            Terminate();
        }
    } else {
        Modality::LostFromOutside(window);
    }
}

QRect TApplication::ScreenArea() const {
    QScreen* screen = nullptr;
    if (FMainForm)
        screen = QGuiApplication::screenAt(FMainForm->frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
