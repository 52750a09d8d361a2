#pragma once

#include "desktop/WindowStateRules.h"

#include <cstdint>
#include <optional>

class QWidget;

// What the window manager says a window is, beyond where it is: its states
// (_NET_WM_STATE), its virtual desktop, whether another client has taken it
// off the screen, and the "show desktop" mode; and requests to take each
// back.
namespace WindowManager {

// Those of the states that TWindowState names that the window has now.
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

} // namespace WindowManager
