#pragma once

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

// What the X server tells of the program's windows that Qt does not pass
// on: another client destroying or unmapping one, the window manager
// changing its state, desktop or frame, and the "show desktop" mode. Each
// watch lasts as long as the filter it returns; none is made off X11.
namespace WindowManager {

// Calls `gone` with the widget when another client destroys the native
// window of one of the program's top-level widgets, for as long as the
// returned watch lives.
std::unique_ptr<QAbstractNativeEventFilter>
WatchWindowsDestroyedByOthers(std::function<void(QWidget*)> gone);

// What other clients and the window manager do to the program's windows.
struct TWindowChanges {
    std::function<void(QWidget*)> StateChanged; // its state, desktop or frame
    std::function<void(QWidget*)> Unmapped;
    std::function<void()> ShowingDesktop; // the mode was turned on
};
std::unique_ptr<QAbstractNativeEventFilter> WatchWindowChanges(TWindowChanges changes);

} // namespace WindowManager
