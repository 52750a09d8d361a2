#pragma once

#include <QDeadlineTimer>
#include <QPoint>

#include <optional>

class QWidget;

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
    struct TAsked {
        QPoint To;
        QPoint From;          // the frame when the move was asked for
        QDeadlineTimer Until; // after which the frame on screen is the answer
    };
    std::optional<TAsked> FAsked;
};
