// What the window manager's states, desktops and WM_STATE mean to the
// program: which unmaps are another client's, and what a window gives back.

#include "desktop/WindowStateRules.h"

#include <gtest/gtest.h>

namespace {

using namespace WindowManager;

// WM_STATE's states.
constexpr std::uint32_t Withdrawn = 0, Normal = 1, Iconic = 3;

// Each window is given as its WM_STATE, whether it is shaded, its own desktop and the desktop
// shown. A missing or withdrawn state settles the matter, and so does an iconic one, the other
// way. A normal window counts as withdrawn unless it is shaded or known to be on another desktop;
// if either desktop is unknown, that excuse does not apply.
TEST(WindowStateRulesTest, AnUnmapIsAWithdrawalOnlyWhereNoWindowManagerSaysWhy) {
    struct TCase {
        const char* Name;
        TUnmappedWindow Window;
        bool Withdrawal;
    } const cases[] = {
        {"no WM_STATE: no longer managed", {std::nullopt, false, 0, 0}, true},
        {"withdrawn", {Withdrawn, false, 0, 0}, true},
        {"withdrawn, whatever else it says", {Withdrawn, true, 1, 0}, true},
        {"iconic: minimised", {Iconic, false, 0, 0}, false},
        {"iconic on another desktop", {Iconic, false, 1, 0}, false},
        {"normal on the desktop shown", {Normal, false, 2, 2}, true},
        {"normal and shaded, as xfwm4 shades", {Normal, true, 0, 0}, false},
        {"normal on another desktop", {Normal, false, 1, 0}, false},
        {"normal on every desktop", {Normal, false, AllDesktops, 1}, true},
        {"normal, its desktop not known", {Normal, false, std::nullopt, 0}, true},
        {"normal, the desktop shown not known", {Normal, false, 1, std::nullopt}, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsWithdrawal(c.Window), c.Withdrawal) << c.Name;
}

// What is taken back depends on what the window had when held, bit by bit. Maximising is two bits,
// one for each direction: a window that had only the vertical one and now has both loses just the
// horizontal one.
TEST(WindowStateRulesTest, AHeldWindowGivesBackWhatItTookOnAndKeepsWhatItHad) {
    struct TCase {
        const char* Name;
        unsigned HadWhenHeld;
        unsigned HasNow;
        unsigned TakenBack;
    } const cases[] = {
        {"maximised while held", 0, wsMaximised, wsMaximised},
        {"maximised before it was held", wsMaximised, wsMaximised, 0},
        {"maximised across while held, upwards before", wsMaximisedVert, wsMaximised,
         wsMaximisedHorz},
        {"full screen with always on top, as Fluxbox", 0, wsFullScreen | wsAbove,
         wsFullScreen | wsAbove},
        {"shaded while held, sticky before", wsSticky, wsSticky | wsShaded, wsShaded},
        {"below while held", 0, wsBelow, wsBelow},
        {"everything it has it had", wsShaded | wsAbove, wsShaded | wsAbove, 0},
        {"nothing now", wsFullScreen, 0, 0},
    };
    // The function's result is a mask that may name states the window does not have, so it is cut
    // down to the current ones before comparing.
    for (const TCase& c : cases)
        EXPECT_EQ(c.HasNow & StatesTakenBackWhileHeld(c.HadWhenHeld), c.TakenBack) << c.Name;
}

// Here the mask is a constant, so nothing the window had earlier counts. It is also narrower than
// for a held window: shading and staying below are left alone, though a held window gives both
// back.
TEST(WindowStateRulesTest, AFixedSizeModalWindowGivesBackOnlyWhatChangesItsSize) {
    struct TCase {
        const char* Name;
        unsigned HasNow;
        unsigned TakenBack;
    } const cases[] = {
        {"maximised", wsMaximised, wsMaximised},
        {"maximised upwards", wsMaximisedVert, wsMaximisedVert},
        {"full screen and above", wsFullScreen | wsAbove, wsFullScreen},
        {"shaded, sticky, below", wsShaded | wsSticky | wsBelow, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.HasNow & StatesRefusedFromFixedSize, c.TakenBack) << c.Name;
}

TEST(WindowStateRulesTest, AModalWindowJoinsTheDesktopOfTheWindowsItBlocks) {
    struct TCase {
        const char* Name;
        // On is the modal window's own desktop, Blocked that of the windows it blocks, and an
        // empty Join means it stays where it is. It moves only when both desktops are known, they
        // differ and it is not already on every desktop: from 2 with the blocked windows on 0, it
        // joins 0.
        std::optional<std::uint32_t> On, Blocked, Join;
    } const cases[] = {
        {"sent to another desktop", 2, 0, 0},
        {"on theirs", 1, 1, std::nullopt},
        {"on every desktop", AllDesktops, 0, std::nullopt},
        // A sticky blocked window is seen on every desktop: the modal one
        // goes there too.
        {"theirs is every desktop", 2, AllDesktops, AllDesktops},
        {"its own not known", std::nullopt, 0, std::nullopt},
        {"theirs not known", 2, std::nullopt, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DesktopToJoin(c.On, c.Blocked), c.Join) << c.Name;
}

} // namespace
