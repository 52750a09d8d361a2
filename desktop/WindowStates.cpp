/*
 * Reads what the window manager has set as properties on a window or on the root, and sends it
 * requests to change them. Each public call fetches the connection anew and keeps nothing between
 * calls, so an answer holds only for the moment it was read. Without a connection, or for a widget
 * with no native window yet, reads give an empty answer and requests do nothing. IsWithdrawn
 * gathers its facts here and leaves the verdict to IsWithdrawal.
 */
#include "desktop/WindowStates.h"

#include "desktop/XcbConnection.h"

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
// WindowStates and RemoveWindowStates both walk this table, so a state added to TWindowState is
// neither reported nor taken back until it has a row here.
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

// Zero means either that none of the named states is set or that they could not be read.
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
    // Asked for wsMaximised (6), a window that is maximised vertically and above (2 | 32 = 34)
    // gives 34 & 6 = 2: one request is sent and "above" stays.
    const unsigned found = WindowStates(window) & states;
    for (const TStateName& name : StateNames) {
        if (!(found & name.State))
            continue;
        constexpr std::uint32_t remove = 0, fromApplication = 1;
        SendToWindowManager(c, IdOf(window), "_NET_WM_STATE",
                            {remove, Atom(c, name.Atom), 0, fromApplication});
    }
    // True says that requests were sent, not that the window manager has acted on them.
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
    // A mapped window inside an unmapped parent is unviewable, not unmapped, and so does not
    // count.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED)
        return false;
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const auto cookie = xcb_get_property(c, 0, IdOf(window), wmState, wmState, 0, 2);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> state(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    TUnmappedWindow unmapped;
    // The length is in bytes: 4 hold the state. With less, WmState stays empty, which IsWithdrawal
    // takes as withdrawn.
    if (state && xcb_get_property_value_length(state.get()) >= 4)
        unmapped.WmState = *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
    const auto states = NetWmState(c, window);
    // Hidden has no bit in TWindowState, so the atoms are looked up directly.
    unmapped.ShadedOrHidden = states && (HasState(c, *states, "_NET_WM_STATE_SHADED") ||
                                         HasState(c, *states, "_NET_WM_STATE_HIDDEN"));
    unmapped.Desktop = Desktop(window);
    unmapped.CurrentDesktop = CurrentDesktop();
    return IsWithdrawal(unmapped);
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
