#pragma once

#include <QList>

#include <xcb/xcb.h>

#include <cstdint>
#include <initializer_list>
#include <optional>

class QWidget;

// The program's connection to the X server, as Qt opened it, and the few
// requests that every part of the window-manager client makes: atoms,
// 32-bit properties, messages to the window manager. Only desktop/ speaks
// xcb; everything above it goes through WindowManagerHints.h.
namespace Xcb {

// Nothing where the program does not run on an X11 display.
xcb_connection_t* Connection();

xcb_atom_t Atom(xcb_connection_t* c, const char* name);

// A property's 32-bit items, or nothing when the window does not have it.
std::optional<QList<std::uint32_t>> ReadCardinals(xcb_connection_t* c, xcb_window_t window,
                                                  xcb_atom_t property);

xcb_window_t RootOf(xcb_connection_t* c);
xcb_window_t IdOf(const QWidget* window);

// A message to the window manager about one of the program's windows (or
// the root), as the desktop window-manager conventions (EWMH) have clients send them.
void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, const char* type,
                         std::initializer_list<std::uint32_t> data);

// The program's top-level widget whose native window this is, if any.
QWidget* TopLevelWithId(xcb_window_t id);

} // namespace Xcb
