#include "WindowStates.h"

#include "XcbConnection.h"

#include <QList>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace WindowManager {

using namespace Xcb;

namespace {

struct TStateName {
    TWindowState State;
    const char* Atom;
};
constexpr TStateName StateNames[] = {
    {wsFullScreen, "_NET_WM_STATE_FULLSCREEN"},
    {wsMaximisedVert, "_NET_WM_STATE_MAXIMIZED_VERT"},
    {wsMaximisedHorz, "_NET_WM_STATE_MAXIMIZED_HORZ"},
    {wsShaded, "_NET_WM_STATE_SHADED"},
    {wsSticky, "_NET_WM_STATE_STICKY"},
    {wsAbove, "_NET_WM_STATE_ABOVE"},
    {wsBelow, "_NET_WM_STATE_BELOW"},
};

std::optional<QList<std::uint32_t>> NetWmState(xcb_connection_t* c, QWidget* window) {
    return ReadCardinals(c, IdOf(window), Atom(c, "_NET_WM_STATE"));
}

bool HasState(xcb_connection_t* c, const QList<std::uint32_t>& states, const char* name) {
    return states.contains(Atom(c, name));
}

} // namespace

unsigned WindowStates(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return 0;
    const auto states = NetWmState(c, window);
    unsigned has = 0;
    for (const TStateName& name : StateNames)
        if (states && HasState(c, *states, name.Atom))
            has |= name.State;
    return has;
}

bool RemoveWindowStates(QWidget* window, unsigned states) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return false;
    const unsigned found = WindowStates(window) & states;
    for (const TStateName& name : StateNames) {
        if (!(found & name.State))
            continue;
        constexpr std::uint32_t remove = 0, fromApplication = 1;
        SendToWindowManager(c, IdOf(window), "_NET_WM_STATE",
                            {remove, Atom(c, name.Atom), 0, fromApplication});
    }
    return found != 0;
}

std::optional<std::uint32_t> Desktop(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return std::nullopt;
    const auto desktop = ReadCardinals(c, IdOf(window), Atom(c, "_NET_WM_DESKTOP"));
    if (!desktop || desktop->isEmpty())
        return std::nullopt;
    return desktop->first();
}

void SendToDesktop(QWidget* window, std::uint32_t desktop) {
    if (xcb_connection_t* c = Connection(); c && window && window->internalWinId())
        SendToWindowManager(c, IdOf(window), "_NET_WM_DESKTOP", {desktop, 1});
}

std::optional<std::uint32_t> CurrentDesktop() {
    xcb_connection_t* c = Connection();
    if (!c)
        return std::nullopt;
    const auto current = ReadCardinals(c, RootOf(c), Atom(c, "_NET_CURRENT_DESKTOP"));
    if (!current || current->isEmpty())
        return std::nullopt;
    return current->first();
}

bool IsWithdrawn(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return false;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, IdOf(window)), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED)
        return false;
    // WM_STATE is the window manager's word (ICCCM): withdrawn, or gone,
    // once the window is no longer managed; iconic while minimised (and,
    // for openbox, shaded). Normal while it still manages a window that it
    // has unmapped itself: xfwm4 shades that way, and most window managers
    // unmap the windows of another desktop.
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const auto cookie = xcb_get_property(c, 0, IdOf(window), wmState, wmState, 0, 2);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> state(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    constexpr std::uint32_t withdrawn = 0, iconic = 3;
    const std::uint32_t said =
        state && xcb_get_property_value_length(state.get()) >= 4
            ? *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()))
            : withdrawn;
    if (said == iconic)
        return false;
    if (said == withdrawn)
        return true;
    if (const auto states = NetWmState(c, window);
        states && (HasState(c, *states, "_NET_WM_STATE_SHADED") ||
                   HasState(c, *states, "_NET_WM_STATE_HIDDEN")))
        return false;
    const std::optional<std::uint32_t> current = CurrentDesktop();
    const std::optional<std::uint32_t> on = Desktop(window);
    constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;
    return !(current && on && *on != everyDesktop && *on != *current);
}

bool ShowingDesktop() {
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    const auto showing = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SHOWING_DESKTOP"));
    return showing && !showing->isEmpty() && showing->first() != 0;
}

void StopShowingDesktop() {
    if (xcb_connection_t* c = Connection())
        SendToWindowManager(c, RootOf(c), "_NET_SHOWING_DESKTOP", {0});
}

} // namespace WindowManager
