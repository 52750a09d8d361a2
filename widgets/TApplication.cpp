#include "TApplication.h"

#include "Accessibility.h"
#include "ProgramFonts.h"
#include "ProgramLook.h"
#include "ProgramTitle.h"
#include "WindowManagerHints.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

TApplication* Application = nullptr;

void MoveToScreenCentre(QWidget* window) {
    const QRect area = Application ? Application->ScreenArea() : QRect();
    if (area.isEmpty())
        return;
    QRect frame = window->frameGeometry();
    QPoint clientOffset; // from where the position asked for to the client area
    // Until the window manager has framed the window once, Qt knows no frame
    // and asks for the position as it is given.
    if (frame == window->geometry()) {
        const QMargins extents = WindowManager::FrameExtents(window);
        frame = frame.marginsAdded(extents);
        if (!WindowManager::PositionIsFrame(window))
            clientOffset = QPoint(extents.left(), extents.top());
    }
    window->move(QPoint(area.left() + (area.width() - frame.width()) / 2,
                        area.top() + (area.height() - frame.height()) / 2) +
                 clientOffset);
}

void ComeBackFromMinimised(QWidget* window) {
    // After the window manager has finished minimising it.
    const QPointer<QWidget> guard = window;
    QTimer::singleShot(0, window, [guard] {
        if (!guard || !(guard->windowState() & Qt::WindowMinimized))
            return;
        guard->setWindowState(guard->windowState() & ~Qt::WindowMinimized);
        guard->show();
        guard->raise();
        if (Application && Application->IsShownModally(guard) && !Application->IsBlocked(guard))
            guard->activateWindow();
    });
}

TModalScope::TModalScope(QWidget* modal) : FModal(modal) {
    if (Application)
        Application->ModalOpened(FModal);
}

TModalScope::~TModalScope() {
    if (Application)
        Application->ModalClosed(FModal);
}

TApplication::TApplication(int& argc, char** argv) {
    if (!QCoreApplication::instance())
        FApp.emplace(argc, argv);
    const QString called = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
    FTitle = TitleFromProgramPath(RunningProgramFile(called));
    Application = this;
    FDestroyWatch = WindowManager::WatchWindowsDestroyedByOthers(
        [this](QWidget* window) { WindowDestroyedByOthers(window); });
}

TApplication::~TApplication() {
    FDestroyWatch.reset();
    for (const QPointer<QWidget>& window : FHeld)
        if (window)
            WindowManager::HoldInPlace(window, false);
    // Windows go before the Qt application object.
    while (!FForms.empty())
        FForms.pop_back();
    Application = nullptr;
}

void TApplication::Initialize() {
    UseProgramFonts();
    UseProgramLook();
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

bool TApplication::IsBlocked(const QWidget* window) const {
    return window && !FModalStack.empty() && FModalStack.back() != window->window();
}

bool TApplication::IsShownModally(const QWidget* window) const {
    return std::find(FModalStack.begin(), FModalStack.end(), window) != FModalStack.end();
}

void TApplication::ModalOpened(QWidget* modal) {
    FModalStack.push_back(modal);
    UpdateHeldWindows();
}

void TApplication::ModalClosed(QWidget* modal) {
    const auto found = std::find(FModalStack.begin(), FModalStack.end(), modal);
    if (found != FModalStack.end())
        FModalStack.erase(found);
    UpdateHeldWindows();
}

void TApplication::UpdateHeldWindows() {
    QWidget* top = FModalStack.empty() ? nullptr : FModalStack.back();
    const auto hold = [](QWidget* window, bool held) {
        WindowManager::HoldInPlace(window, held);
        if (auto* form = qobject_cast<TForm*>(window))
            form->HoldInPlace(held);
    };
    std::erase_if(FHeld, [&](const QPointer<QWidget>& window) {
        if (window && top && window != top && window->isVisible())
            return false;
        if (window)
            hold(window, false);
        return true;
    });
    if (!top)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || window == top || !window->isVisible() ||
            std::find(FHeld.begin(), FHeld.end(), window) != FHeld.end())
            continue;
        hold(window, true);
        FHeld.emplace_back(window);
    }
}

void TApplication::WindowDestroyedByOthers(QWidget* window) {
    // Without its main window the program could never be ended: end it as
    // the close box would.
    if (window == FMainForm && !FTerminated) {
        FMainForm->close();
        Terminate();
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
