#include "ScreenPlacement.h"

#include "WindowManagerHints.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

QPoint CentredCorner(const QSize& frame, const QRect& area) {
    return {area.left() + (area.width() - frame.width()) / 2,
            area.top() + (area.height() - frame.height()) / 2};
}

// Where the window manager did not tell the frame beforehand, the first
// placement was a guess: once the window is mapped and framed, its frame is
// put where it belongs (and checked again, for a window manager that places
// it itself after mapping).
void RecentreOnceFramed(QWidget* window, const QRect& area) {
    const QPointer<QWidget> guard = window;
    auto* timer = new QTimer(window);
    timer->setInterval(5);
    int ticksLeft = 200; // a second: the window manager frames it within that
    int correctionsLeft = 5;
    QObject::connect(timer, &QTimer::timeout, timer, [=]() mutable {
        const std::optional<QRect> frame =
            guard && guard->isVisible() ? WindowManager::FrameOnScreen(guard) : std::nullopt;
        if (frame) {
            const QPoint centred = CentredCorner(frame->size(), area);
            if (frame->topLeft() == centred || correctionsLeft-- == 0) {
                timer->deleteLater();
                return;
            }
            WindowManager::MoveFrameTo(guard, centred);
            timer->setInterval(20);
        }
        if (--ticksLeft == 0)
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
    RecentreOnceFramed(window, area);
}
