#pragma once

#include <QRect>

#include <xcb/xcb.h>

#include <optional>

// What the program must know of KWin in particular: it is the one window
// manager whose _NET_FRAME_EXTENTS cannot be taken as they are written.
namespace KWin {

// The window manager names itself on the window that the root's
// _NET_SUPPORTING_WM_CHECK names.
bool IsKWin(xcb_connection_t* c);

// The window manager's outermost window around a client (the root's child
// that holds it), on the screen in the X server's pixels.
std::optional<QRect> OutermostWindow(xcb_connection_t* c, xcb_window_t id);

} // namespace KWin
