#include "desktop/FramePosition.h"

#include "desktop/WindowManagerHints.h"

#include <QRect>
#include <QWidget>

#include <chrono>

namespace {

// A window manager acts on a move within a few milliseconds; a busy one
// within this.
constexpr std::chrono::milliseconds MoveAnsweredWithin = std::chrono::seconds(2);

} // namespace

QPoint FramePositionSeen(const QPoint& onScreen, const std::optional<TPendingMove>& pending,
                         bool overdue) {
    if (pending && onScreen == pending->From && !overdue)
        return pending->To;
    return onScreen;
}

QPoint TFramePosition::Get(const QWidget* window) const {
    const std::optional<QRect> frame = WindowManager::FrameOnScreen(window);
    if (!frame)
        return window->pos();
    return FramePositionSeen(frame->topLeft(), FPending, FAnswerDue.hasExpired());
}

void TFramePosition::Set(QWidget* window, const QPoint& position) {
    const std::optional<QRect> frame = WindowManager::FrameOnScreen(window);
    if (frame && WindowManager::MoveFrameTo(window, position)) {
        FPending = TPendingMove{position, frame->topLeft()};
        FAnswerDue = QDeadlineTimer(MoveAnsweredWithin);
        return;
    }
    FPending.reset();
    window->move(position); // not framed yet: Qt asks for the frame's corner
}
