#include "desktop/WindowStateRules.h"

namespace WindowManager {

unsigned StatesTakenBackWhileHeld(unsigned hadWhenHeld) {
    return StatesRefusedWhileHeld & ~hadWhenHeld;
}

bool IsOnAnotherDesktop(std::optional<std::uint32_t> on, std::optional<std::uint32_t> other) {
    return on && other && *on != AllDesktops && *on != *other;
}

std::optional<std::uint32_t> DesktopToJoin(std::optional<std::uint32_t> on,
                                           std::optional<std::uint32_t> blocked) {
    return IsOnAnotherDesktop(on, blocked) ? blocked : std::nullopt;
}

bool IsWithdrawal(const TUnmappedWindow& window) {
    // WM_STATE is the window manager's word (ICCCM): withdrawn, or gone,
    // once the window is no longer managed; iconic while minimised (and,
    // for openbox, shaded). Normal while it still manages a window that it
    // has unmapped itself: xfwm4 shades that way, and most window managers
    // unmap the windows of another desktop.
    constexpr std::uint32_t withdrawn = 0, iconic = 3;
    const std::uint32_t said = window.WmState.value_or(withdrawn);
    if (said == iconic)
        return false;
    if (said == withdrawn)
        return true;
    if (window.ShadedOrHidden)
        return false;
    return !IsOnAnotherDesktop(window.Desktop, window.CurrentDesktop);
}

} // namespace WindowManager
