// Where the program finds a frame it has just asked the window manager to
// move.

#include "desktop/FramePosition.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePositionTest, APendingMoveCountsAsDoneUntilTheWindowManagerAnswers) {
    // The first point is where the frame was asked to go, the second where it stood at the time.
    // While the screen still shows the second, the first is reported; a frame seen anywhere else
    // is reported where it is. Once the answer is overdue, the screen is believed even at the old
    // place.
    const TPendingMove move{QPoint(300, 200), QPoint(10, 20)};
    struct TCase {
        const char* Name;
        QPoint OnScreen;
        std::optional<TPendingMove> Pending;
        bool Overdue;
        QPoint Seen;
    } const cases[] = {
        {"nothing asked", QPoint(10, 20), std::nullopt, false, QPoint(10, 20)},
        {"not acted on yet", QPoint(10, 20), move, false, QPoint(300, 200)},
        {"acted on", QPoint(300, 200), move, false, QPoint(300, 200)},
        {"put elsewhere since", QPoint(50, 60), move, false, QPoint(50, 60)},
        {"never acted on", QPoint(10, 20), move, true, QPoint(10, 20)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FramePositionSeen(c.OnScreen, c.Pending, c.Overdue), c.Seen) << c.Name;
}

} // namespace
