#include "FramePosition.h"

#include "WindowManagerHints.h"

#include <QRect>
#include <QWidget>

#include <chrono>

namespace {

// A window manager acts on a move within a few milliseconds; a busy one
// within this.
constexpr std::chrono::milliseconds MoveAnsweredWithin = std::chrono::seconds(2);

} // namespace

QPoint TFramePosition::Get(const QWidget* window) const {
    const std::optional<QRect> frame = WindowManager::FrameOnScreen(window);
    if (!frame)
        return window->pos();
    if (FAsked && frame->topLeft() == FAsked->From && !FAsked->Until.hasExpired())
        return FAsked->To;
    return frame->topLeft();
}

void TFramePosition::Set(QWidget* window, const QPoint& position) {
    const std::optional<QRect> frame = WindowManager::FrameOnScreen(window);
    if (frame && WindowManager::MoveFrameTo(window, position)) {
        FAsked = TAsked{position, frame->topLeft(), QDeadlineTimer(MoveAnsweredWithin)};
        return;
    }
    FAsked.reset();
    window->move(position); // not framed yet: Qt asks for the frame's corner
}
