#include "desktop/Modality.h"

#include "desktop/ScreenPlacement.h"
#include "desktop/WindowManagerHints.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A window that another client took off the screen is shown again this
// long after, once the window manager has done with the one it lost and a
// modal one's close has ended its loop; short enough to pass unseen.
constexpr std::chrono::milliseconds ComeBackAfter = 50ms;
// How often a held window is looked at until it is back, and how many
// times: a window manager that ignores a move while the user still drags,
// or restores a state only after a round trip, is given four seconds.
constexpr std::chrono::milliseconds LookAgainEvery = 40ms;
constexpr int LooksUntilGivenUp = 100;
// Some window managers unmap a window first and say why (minimised, the
// desktop shown) a moment later: xfwm4 and IceWM do so for "show desktop".
// The unmap is judged after this.
constexpr std::chrono::milliseconds JudgeUnmapAfter = 100ms;
// Once "show desktop" is turned off, the window manager maps the windows
// again before the modal one can be raised and given the focus.
constexpr std::chrono::milliseconds ReactivateAfterShowingDesktop = 50ms;

struct THeldWindow {
    QPointer<QWidget> Window;
    QPoint At;                            // where its frame stays
    std::optional<std::uint32_t> Desktop; // the virtual desktop it stays on
    unsigned States = 0;                  // what it had of the states taken back
};

bool IsFixedSize(const QWidget* window) {
    return window->minimumSize() == window->maximumSize();
}

// Watches the held windows and the modal ones for what the window manager
// and other clients do to them, and puts back what they change.
class TWindowKeeper final : public QObject {
public:
    explicit TWindowKeeper(QObject* parent);

    // Looks again soon, and for a while, whether every held window is back.
    void CheckSoon(bool now = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PutBack();

    QTimer FCheck;
    int FChecksLeft = 0;
    std::unique_ptr<QAbstractNativeEventFilter> FWatch;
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

bool NeededOnScreen(const QWidget* window) {
    return FindHeld(window) || Modality::IsShownModally(window);
}

// A window back on screen, and the innermost modal window above it with
// the focus, where the user answers it.
void Reactivate(QWidget* window) {
    window->raise();
    const auto& modal = State().Modal;
    if (modal.empty())
        return;
    QWidget* top = modal.back();
    if (top != window)
        top->raise();
    top->activateWindow();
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
        Reactivate(guard);
    });
}

// For a window that another client took off the screen (unmapped, or
// destroyed a window of the modal flow): one shown modally with a close box
// ends as by its close box; any other comes back where it was, so that the
// user always has a window to answer.
void ComeBack(QWidget* window, bool destroyed) {
    const THeldWindow* held = FindHeld(window);
    const QPoint at =
        held ? held->At
             : WindowManager::LastFrameOnScreen(window).value_or(window->frameGeometry()).topLeft();
    // Closed first: once Qt has let go of the native window, close() has no
    // window to close and sends the widget nothing.
    const bool wasModal = Modality::IsShownModally(window);
    if (wasModal && !Modality::IsBlocked(window))
        window->close(); // refused by a window without a close box
    // Qt still holds a destroyed window's id: it lets go of it now (which
    // hides the widget), and the next showing gets a new native window with
    // the owner and modality of the old one.
    if (destroyed && window->windowHandle())
        window->windowHandle()->destroy();
    const QPointer<QWidget> guard = window;
    QTimer::singleShot(ComeBackAfter, window, [guard, at, wasModal] {
        if (!guard || (wasModal && !NeededOnScreen(guard)))
            return; // its modal loop has ended
        guard->hide();
        guard->move(at);
        guard->show();
        PutFrameOnceFramed(guard, at);
        if (THeldWindow* h = FindHeld(guard)) {
            // A new native window has none of the hints.
            WindowManager::HoldInPlace(guard, false);
            WindowManager::HoldInPlace(guard, true);
            h->At = at;
        }
        Reactivate(guard);
        Keeper()->CheckSoon();
    });
}

// A modal window sent to another desktop than the windows it blocks would
// leave the user a blocked window and nothing to answer: it comes back to
// theirs (a switch of desktop, which takes them all, moves nothing).
void ComeToBlockedWindowsDesktop(QWidget* window) {
    std::optional<std::uint32_t> theirs;
    for (const THeldWindow& held : State().Held)
        if (held.Window && held.Desktop)
            theirs = held.Desktop;
    if (const auto join = WindowManager::DesktopToJoin(WindowManager::Desktop(window), theirs)) {
        WindowManager::SendToDesktop(window, *join);
        Reactivate(window);
    }
}

TWindowKeeper::TWindowKeeper(QObject* parent) : QObject(parent) {
    FCheck.setSingleShot(true);
    FCheck.setInterval(LookAgainEvery);
    connect(&FCheck, &QTimer::timeout, this, &TWindowKeeper::PutBack);
    WindowManager::TWindowChanges changes;
    changes.StateChanged = [this](QWidget* window) {
        if (FindHeld(window))
            CheckSoon();
        else if (Modality::IsShownModally(window) && IsFixedSize(window))
            WindowManager::RemoveWindowStates(window, WindowManager::StatesRefusedFromFixedSize);
    };
    changes.Unmapped = [](QWidget* window) {
        // Unmapped by Qt itself when hidden; by the window manager when it
        // minimises or shades it, shows another desktop or the desktop
        // itself, none of which ends a modal loop. Any other window that
        // the program shows must stay: the main window with nothing open
        // too. Some window managers unmap first and say why a moment later.
        const QPointer<QWidget> guard = window;
        QTimer::singleShot(JudgeUnmapAfter, window, [guard] {
            if (!guard || !guard->isVisible() || WindowManager::ShowingDesktop())
                return;
            if (WindowManager::IsWithdrawn(guard))
                ComeBack(guard, false);
            else if (Modality::IsShownModally(guard))
                ComeToBlockedWindowsDesktop(guard);
        });
    };
    changes.ShowingDesktop = [] {
        // Everything hidden would leave nothing to answer the modal window by.
        if (!State().Modal.empty() && WindowManager::ShowingDesktop()) {
            WindowManager::StopShowingDesktop();
            QWidget* top = State().Modal.back();
            QTimer::singleShot(ReactivateAfterShowingDesktop, top, [top] { Reactivate(top); });
        }
    };
    FWatch = WindowManager::WatchWindowChanges(std::move(changes));
}

void TWindowKeeper::CheckSoon(bool now) {
    // Some window managers ignore a move while the user still drags, or
    // restore a state only after a round trip: look again for a while.
    FChecksLeft = LooksUntilGivenUp;
    if (now)
        PutBack();
    else if (!FCheck.isActive())
        FCheck.start();
}

void TWindowKeeper::PutBack() {
    bool settled = true;
    for (THeldWindow& held : State().Held) {
        QWidget* window = held.Window;
        if (!window || !window->isVisible() || (window->windowState() & Qt::WindowMinimized))
            continue;
        if (WindowManager::RemoveWindowStates(
                window, WindowManager::StatesTakenBackWhileHeld(held.States))) {
            settled = false;
            continue; // the position once the state is gone
        }
        if (held.Desktop && WindowManager::Desktop(window) != held.Desktop) {
            WindowManager::SendToDesktop(window, *held.Desktop);
            settled = false;
        }
        if (const std::optional<QRect> frame = WindowManager::FrameOnScreen(window)) {
            if (frame->topLeft() != held.At) {
                WindowManager::MoveFrameTo(window, held.At);
                settled = false;
            }
        } else if (window->pos() != held.At) {
            window->move(held.At); // no window manager to ask
            settled = false;
        }
    }
    if (!settled && --FChecksLeft > 0 && !FCheck.isActive())
        FCheck.start();
}

bool TWindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Move) {
        if (THeldWindow* held = FindHeld(window)) {
            if (!event->spontaneous())
                held->At = window->pos(); // the program's own move
            else if (window->pos() != held->At)
                CheckSoon(true);
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        if (window->windowState() & Qt::WindowMinimized)
            ComeBackFromMinimised(window); // nothing to click would be left
        else if (FindHeld(window))
            CheckSoon();
    }
    return false;
}

void Release(QWidget* window) {
    WindowManager::HoldInPlace(window, false);
    UpdateWatch(window);
}

// Every visible window but the innermost modal one is held; the others are
// let go. `leaving` is a modal window whose loop has just ended: it is about
// to be hidden, not held.
void UpdateHeldWindows(const QWidget* leaving = nullptr) {
    auto& state = State();
    QWidget* top = state.Modal.empty() ? nullptr : state.Modal.back();
    std::vector<QWidget*> released;
    std::erase_if(state.Held, [&](const THeldWindow& held) {
        if (held.Window && top && held.Window != top && held.Window->isVisible() &&
            held.Window != leaving)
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
        if ((type != Qt::Window && type != Qt::Dialog) || window == top || window == leaving ||
            !window->isVisible() || FindHeld(window))
            continue;
        WindowManager::HoldInPlace(window, true);
        const std::optional<QRect> frame = WindowManager::FrameOnScreen(window);
        state.Held.push_back(
            {window, frame ? frame->topLeft() : window->pos(), WindowManager::Desktop(window),
             WindowManager::WindowStates(window) & WindowManager::StatesRefusedWhileHeld});
        UpdateWatch(window);
    }
}

} // namespace

namespace Modality {

void WatchWindows() {
    Keeper();
}

bool IsBlocked(const QWidget* widget) {
    const auto& modal = State().Modal;
    return widget && !modal.empty() && modal.back() != widget->window();
}

bool IsShownModally(const QWidget* window) {
    const auto& modal = State().Modal;
    return std::find(modal.begin(), modal.end(), window) != modal.end();
}

std::optional<QPoint> HeldPosition(const QWidget* window) {
    const THeldWindow* held = FindHeld(window);
    return held ? std::optional<QPoint>(held->At) : std::nullopt;
}

void MovedByProgram(const QWidget* window, const QPoint& position) {
    if (THeldWindow* held = FindHeld(window))
        held->At = position;
}

void LostFromOutside(QWidget* window) {
    if (NeededOnScreen(window))
        ComeBack(window, true);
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
    UpdateHeldWindows(FModal);
}
