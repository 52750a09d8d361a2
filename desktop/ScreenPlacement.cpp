#include "desktop/ScreenPlacement.h"

#include "desktop/FrameArithmetic.h"
#include "desktop/WindowManagerHints.h"

#include <QDeadlineTimer>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace {

using FrameArithmetic::CentredCorner;
using namespace std::chrono_literals;

// How often the frame is looked for until the window manager has framed the
// window: well within a screen refresh, so that a frame put off the centre
// is hardly seen there.
constexpr std::chrono::milliseconds LookForFrameEvery = 5ms;
// And for how long: a busy machine's window manager can take seconds.
constexpr std::chrono::milliseconds FramedWithin = 5s;
// After a correction the window manager is given a little longer to act on
// it before the frame is looked at again, a few times at most: one that
// places the window itself after mapping is not fought for ever.
constexpr std::chrono::milliseconds LookAfterMove = 20ms;
constexpr int Corrections = 5;

// Puts the frame where `target` says, for its size, once the window is
// mapped and framed, and checks again, for a window manager that places it
// itself after mapping.
void SettleFrame(QWidget* window, std::function<QPoint(const QSize&)> target) {
    const QPointer<QWidget> guard = window;
    auto* timer = new QTimer(window);
    timer->setInterval(LookForFrameEvery);
    const QDeadlineTimer givingUp(FramedWithin);
    int correctionsLeft = Corrections;
    QObject::connect(timer, &QTimer::timeout, timer, [=]() mutable {
        if (!guard || !guard->isVisible()) {
            timer->deleteLater(); // closed again before it was framed
            return;
        }
        if (const std::optional<QRect> frame = WindowManager::FrameOnScreen(guard)) {
            const QPoint wanted = target(frame->size());
            if (frame->topLeft() == wanted || correctionsLeft-- == 0) {
                timer->deleteLater();
                return;
            }
            WindowManager::MoveFrameTo(guard, wanted);
            timer->setInterval(LookAfterMove);
        }
        if (givingUp.hasExpired())
            timer->deleteLater();
    });
    timer->start();
}

} // namespace

void MoveToScreenCentre(QWidget* window, const QRect& area) {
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
    window->move(CentredCorner(frame.size(), area) + clientOffset);
    // Where the window manager did not tell the frame beforehand, that was a
    // guess; and Qt rounds the frame's widths apart from the client area.
    SettleFrame(window, [area](const QSize& size) { return CentredCorner(size, area); });
}

void PutFrameOnceFramed(QWidget* window, const QPoint& at) {
    SettleFrame(window, [at](const QSize&) { return at; });
}
