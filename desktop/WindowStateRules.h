#pragma once

#include <cstdint>
#include <optional>

// What a window's states, desktop and WM_STATE mean for the program, apart
// from the X server they are read from: whether an unmapped window was
// taken away by another client, and which states and desktops a window
// must be given back.
namespace WindowManager {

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

// What a window held beneath a modal one may not take on while it is held.
// "Always on top" comes with full screen on Fluxbox.
constexpr unsigned StatesRefusedWhileHeld =
    wsFullScreen | wsMaximised | wsShaded | wsSticky | wsAbove | wsBelow;
// The states that a held window gives back, for one that had `hadWhenHeld`
// when it was held: those stay.
unsigned StatesTakenBackWhileHeld(unsigned hadWhenHeld);
// What a fixed-size window shown modally may not take on: its size is its
// design. Shading it is the user's to undo.
constexpr unsigned StatesRefusedFromFixedSize = wsFullScreen | wsMaximised;

// The desktop number that puts a window on every desktop.
constexpr std::uint32_t AllDesktops = 0xFFFFFFFF;

// A window on desktop `on` is out of sight of desktop `other`: both known,
// and it is not on every desktop.
bool IsOnAnotherDesktop(std::optional<std::uint32_t> on, std::optional<std::uint32_t> other);

// The desktop a modal window on `on` must go to so that the user sees it
// with the windows it blocks, which are on `blocked`; nothing where it is
// there already, on every desktop, or either is not known.
std::optional<std::uint32_t> DesktopToJoin(std::optional<std::uint32_t> on,
                                           std::optional<std::uint32_t> blocked);

// What the X server says of one of the program's windows once it is
// unmapped.
struct TUnmappedWindow {
    std::optional<std::uint32_t> WmState; // WM_STATE's state; nothing where it has none
    bool ShadedOrHidden = false;          // by _NET_WM_STATE
    std::optional<std::uint32_t> Desktop;
    std::optional<std::uint32_t> CurrentDesktop;
};
// Taken off the screen by another client, not by the window manager, which
// unmaps the windows it minimises, shades or keeps on another desktop.
bool IsWithdrawal(const TUnmappedWindow& window);

} // namespace WindowManager
