#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <Qt>

#include <optional>

class QWidget;

// The frame the window manager puts around each of the program's windows:
// its widths before the window is shown, where it is on the screen, and a
// move of it that bypasses what Qt believes of it. Positions and extents are
// in Qt's logical pixels, converted to and from the X server's by
// DevicePixels.
namespace WindowManager {

// The frame the window manager puts around a window, asked for before the
// window is first shown. Empty where it cannot be known.
QMargins FrameExtents(QWidget* window);

// Whether the window manager reads the position that the program asks for
// as the frame's top-left corner (true) or as the client area's (false).
bool PositionIsFrame(QWidget* window);

// The frame's rectangle on the screen as the X server has it now, whatever
// Qt last heard; nothing while the window is not mapped and framed.
std::optional<QRect> FrameOnScreen(const QWidget* window);

// The frame as FrameOnScreen last found it: where a window taken off the
// screen was, to a pixel, where Qt's own idea of it may be a pixel off.
std::optional<QRect> LastFrameOnScreen(const QWidget* window);

// Asks the window manager to put the frame's top-left corner at `frame`,
// bypassing what Qt believes of the frame. False where that cannot be done
// (no X11, the frame not known yet).
bool MoveFrameTo(QWidget* window, const QPoint& frame);

// Frame extents learnt from a mapped window, in device pixels: the best
// guess for a window of the same type whose frame the window manager will
// not tell beforehand.
void LearnFrameExtents(Qt::WindowType type, const QMargins& extents);

} // namespace WindowManager
