#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAbstractNativeEventFilter;
class QWidget;

// What the program tells the window manager beyond what Qt says for it. Only
// an X11 display is spoken to; elsewhere each call does nothing. Positions
// and extents are in Qt's logical pixels, converted to and from the X
// server's by DevicePixels.
namespace WindowManager {

// Takes the move and minimise functions away from a window (held), or gives
// back the ones it had before.
void HoldInPlace(QWidget* window, bool held);

// The frame the window manager puts around a window, asked for before the
// window is first shown. Empty where it cannot be known.
QMargins FrameExtents(QWidget* window);

// Whether the window manager reads the position that the program asks for
// as the frame's top-left corner (true) or as the client area's (false).
bool PositionIsFrame(QWidget* window);

// Calls `gone` with the widget when another client destroys the native
// window of one of the program's top-level widgets, for as long as the
// returned watch lives.
std::unique_ptr<QAbstractNativeEventFilter>
WatchWindowsDestroyedByOthers(std::function<void(QWidget*)> gone);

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

// The states of _NET_WM_STATE that a window manager or pager can put on a
// window and the program may have to take back.
enum TWindowState : unsigned {
    wsFullScreen = 1u << 0,
    wsMaximisedVert = 1u << 1,
    wsMaximisedHorz = 1u << 2,
    wsShaded = 1u << 3,
    wsSticky = 1u << 4,
    wsAbove = 1u << 5,
    wsBelow = 1u << 6,
};
constexpr unsigned wsMaximised = wsMaximisedVert | wsMaximisedHorz;
// Those of the states above that the window has now.
unsigned WindowStates(QWidget* window);
// Asks the window manager to take back each of `states` that the window
// has. True if it had any.
bool RemoveWindowStates(QWidget* window, unsigned states);

// The virtual desktop the window is on, and a request to put it back there.
std::optional<std::uint32_t> Desktop(QWidget* window);
void SendToDesktop(QWidget* window, std::uint32_t desktop);
// The desktop the user sees now.
std::optional<std::uint32_t> CurrentDesktop();

// Unmapped and taken off the screen by another client: not minimised,
// shaded, hidden or on another desktop by the window manager, as WM_STATE,
// _NET_WM_STATE and _NET_WM_DESKTOP tell.
bool IsWithdrawn(QWidget* window);

// The window manager's "show desktop" mode, which hides every window.
bool ShowingDesktop();
void StopShowingDesktop();

// Frame extents learnt from a mapped window, in device pixels: the best
// guess for a window of the same type whose frame the window manager will
// not tell beforehand.
void LearnFrameExtents(Qt::WindowType type, const QMargins& extents);

// What other clients and the window manager do to the program's windows.
struct TWindowChanges {
    std::function<void(QWidget*)> StateChanged; // its state, desktop or frame
    std::function<void(QWidget*)> Unmapped;
    std::function<void()> ShowingDesktop; // the mode was turned on
};
std::unique_ptr<QAbstractNativeEventFilter> WatchWindowChanges(TWindowChanges changes);

} // namespace WindowManager
