#include "Modality.h"

#include "WindowManagerHints.h"

#include <QApplication>
#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct THeldWindow {
    QPointer<QWidget> Window;
    QPoint At; // where it stays
};

// Watches the held windows and the modal ones for the window manager's moves
// and minimising.
class TWindowKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct TModalState {
    std::vector<QWidget*> Modal; // innermost last
    std::vector<THeldWindow> Held;
};

TModalState& State() {
    static TModalState state;
    return state;
}

THeldWindow* FindHeld(const QWidget* window) {
    auto& held = State().Held;
    const auto found = std::find_if(held.begin(), held.end(),
                                    [window](const THeldWindow& h) { return h.Window == window; });
    return found == held.end() ? nullptr : &*found;
}

// Once per Qt application object: it owns the keeper.
TWindowKeeper* Keeper() {
    static QPointer<TWindowKeeper> keeper;
    if (!keeper)
        keeper = new TWindowKeeper(qApp);
    return keeper;
}

// The keeper watches a window for as long as it is held or shown modally.
void UpdateWatch(QWidget* window) {
    if (FindHeld(window) || Modality::IsShownModally(window))
        window->installEventFilter(Keeper());
    else
        window->removeEventFilter(Keeper());
}

// For a window that the window manager minimised while the modal flow needs
// it on screen: brings it straight back.
void ComeBackFromMinimised(QWidget* window) {
    // After the window manager has finished minimising it.
    const QPointer<QWidget> guard = window;
    QTimer::singleShot(0, window, [guard] {
        if (!guard || !(guard->windowState() & Qt::WindowMinimized))
            return;
        guard->setWindowState(guard->windowState() & ~Qt::WindowMinimized);
        guard->show();
        guard->raise();
        if (Modality::IsShownModally(guard) && !Modality::IsBlocked(guard))
            guard->activateWindow();
    });
}

bool TWindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Move) {
        if (THeldWindow* held = FindHeld(window)) {
            if (!event->spontaneous())
                held->At = window->pos(); // the program's own move
            else if (window->pos() != held->At)
                window->move(held->At);
        }
    } else if (event->type() == QEvent::WindowStateChange &&
               (window->windowState() & Qt::WindowMinimized)) {
        // Minimised, the window would strand the user with nothing to click.
        ComeBackFromMinimised(window);
    }
    return false;
}

void Release(QWidget* window) {
    WindowManager::HoldInPlace(window, false);
    UpdateWatch(window);
}

// Every visible window but the innermost modal one is held; the others are
// let go.
void UpdateHeldWindows() {
    auto& state = State();
    QWidget* top = state.Modal.empty() ? nullptr : state.Modal.back();
    std::vector<QWidget*> released;
    std::erase_if(state.Held, [&](const THeldWindow& held) {
        if (held.Window && top && held.Window != top && held.Window->isVisible())
            return false;
        if (held.Window)
            released.push_back(held.Window);
        return true;
    });
    for (QWidget* window : released)
        Release(window);
    if (!top)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || window == top || !window->isVisible() ||
            FindHeld(window))
            continue;
        WindowManager::HoldInPlace(window, true);
        state.Held.push_back({window, window->pos()});
        UpdateWatch(window);
    }
}

} // namespace

namespace Modality {

bool IsBlocked(const QWidget* widget) {
    const auto& modal = State().Modal;
    return widget && !modal.empty() && modal.back() != widget->window();
}

bool IsShownModally(const QWidget* window) {
    const auto& modal = State().Modal;
    return std::find(modal.begin(), modal.end(), window) != modal.end();
}

void ReleaseHeldWindows() {
    std::vector<THeldWindow> held;
    held.swap(State().Held);
    for (const THeldWindow& h : held)
        if (h.Window)
            Release(h.Window);
}

} // namespace Modality

TModalScope::TModalScope(QWidget* modal) : FModal(modal) {
    State().Modal.push_back(FModal);
    UpdateWatch(FModal);
    UpdateHeldWindows();
}

TModalScope::~TModalScope() {
    auto& modal = State().Modal;
    const auto found = std::find(modal.begin(), modal.end(), FModal);
    if (found != modal.end())
        modal.erase(found);
    UpdateWatch(FModal);
    UpdateHeldWindows();
}
