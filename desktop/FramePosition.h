#pragma once

#include <QDeadlineTimer>
#include <QPoint>

#include <optional>

class QWidget;

// A move of a frame that the program has asked the window manager for.
struct TPendingMove {
    QPoint To;
    QPoint From; // the frame when the move was asked for
};
// Where a frame that the X server has at `onScreen` is, to the program: at
// the pending move's end while the frame is still where the move found it
// and the window manager may yet act on it (not `overdue`).
QPoint FramePositionSeen(const QPoint& onScreen, const std::optional<TPendingMove>& pending,
                         bool overdue);

// Where a top-level window's frame is, in logical pixels, and the program's
// own moves of it. Where the X server has the frame, that is where it is,
// converted as the program's moves are, so that a window put at a point is
// found at that point again at any scale: Qt's pos() rounds the client area
// and the frame widths apart and can be a pixel off. A move the program has
// just asked for counts as done until the window manager has acted on it.
class TFramePosition {
public:
    QPoint Get(const QWidget* window) const;
    void Set(QWidget* window, const QPoint& position);

private:
    std::optional<TPendingMove> FPending;
    QDeadlineTimer FAnswerDue; // after which the frame on screen is the answer
};
