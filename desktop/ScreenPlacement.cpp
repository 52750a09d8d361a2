#include "ScreenPlacement.h"

#include "WindowManagerHints.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

QPoint CentredCorner(const QSize& frame, const QRect& area) {
    return {area.left() + (area.width() - frame.width()) / 2,
            area.top() + (area.height() - frame.height()) / 2};
}

// Puts the frame where `target` says, for its size, once the window is
// mapped and framed, and checks again, for a window manager that places it
// itself after mapping.
void SettleFrame(QWidget* window, std::function<QPoint(const QSize&)> target) {
    const QPointer<QWidget> guard = window;
    auto* timer = new QTimer(window);
    timer->setInterval(5);
    int ticksLeft = 200; // a second: the window manager frames it within that
    int correctionsLeft = 5;
    QObject::connect(timer, &QTimer::timeout, timer, [=]() mutable {
        const std::optional<QRect> frame =
            guard && guard->isVisible() ? WindowManager::FrameOnScreen(guard) : std::nullopt;
        if (frame) {
            const QPoint wanted = target(frame->size());
            if (frame->topLeft() == wanted || correctionsLeft-- == 0) {
                timer->deleteLater();
                return;
            }
            WindowManager::MoveFrameTo(guard, wanted);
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
    // Where the window manager did not tell the frame beforehand, that was a
    // guess; and Qt rounds the frame's widths apart from the client area.
    SettleFrame(window, [area](const QSize& size) { return CentredCorner(size, area); });
}

void PutFrameOnceFramed(QWidget* window, const QPoint& at) {
    SettleFrame(window, [at](const QSize&) { return at; });
}
