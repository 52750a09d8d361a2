#pragma once

#include <QMargins>

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

// What the program tells the window manager beyond what Qt says for it. Only
// an X11 display is spoken to; elsewhere each call does nothing.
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

} // namespace WindowManager
