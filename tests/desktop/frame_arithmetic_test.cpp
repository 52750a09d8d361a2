// The arithmetic of frames: what the window manager's numbers mean, and the
// corner a position names.

#include "desktop/FrameArithmetic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace FrameArithmetic;

// The list runs left, right, top, bottom, while QMargins takes left, top, right, bottom, so the
// middle two change places: {2, 3, 4, 5} becomes QMargins(2, 4, 3, 5). A list of fewer than four
// items gives zero margins.
TEST(FrameArithmeticTest, ExtentsAreLeftRightTopBottom) {
    struct TCase {
        QList<std::uint32_t> Extents;
        QMargins Margins;
    } const cases[] = {
        {{1, 1, 20, 1}, QMargins(1, 20, 1, 1)}, // openbox: a title bar on top
        {{2, 3, 4, 5}, QMargins(2, 4, 3, 5)},
        {{2, 3, 4, 5, 99}, QMargins(2, 4, 3, 5)}, // nothing read past the fourth
        {{2, 3, 4}, QMargins()},                  // too few to mean anything
        {{}, QMargins()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MarginsFromExtents(c.Extents), c.Margins) << c.Extents.size() << " items";
}

// A round trip: each client is grown by known margins and the same margins must come back. With
// QRect(100, 80, 400, 300) and QMargins(1, 20, 1, 1) the frame is QRect(99, 60, 402, 321). Zero
// margins, where frame and client coincide, must still give a result, unlike a client that sticks
// out.
TEST(FrameArithmeticTest, MarginsBetweenAFrameAndItsClientAreThoseAddedToIt) {
    const QRect clients[] = {QRect(100, 80, 400, 300), QRect(-1280, 0, 1, 1),
                             QRect(0, 0, 640, 480)};
    const QMargins margins[] = {QMargins(), QMargins(1, 20, 1, 1), QMargins(4, 30, 6, 8)};
    for (const QRect& client : clients)
        for (const QMargins& m : margins)
            EXPECT_EQ(MarginsBetween(client.marginsAdded(m), client), m)
                << client.x() << "," << client.y() << " " << m.left() << "/" << m.top();
}

// The first four rectangles each miss the client on one side only, by a single pixel: left 101
// against 100, top 81 against 80, right edge 90 + 409 = 499 against 500, bottom edge 60 + 319 =
// 379 against 380. The last lies wholly apart from it. The result must be empty for each, not
// margins with a negative side.
TEST(FrameArithmeticTest, NoMarginsForAClientOutsideTheFrame) {
    const QRect client(100, 80, 400, 300);
    for (const QRect& outer :
         {QRect(101, 60, 420, 330), QRect(90, 81, 420, 330), QRect(90, 60, 409, 330),
          QRect(90, 60, 420, 319), QRect(600, 600, 50, 50)})
        EXPECT_FALSE(MarginsBetween(outer, client))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
}

TEST(FrameArithmeticTest, KWinsOutermostWindowIsTheFrameWhereItIsKnown) {
    // At 200 % KWin writes the widths in its own logical pixels; its frame
    // window has them in the X server's.
    const QMargins written(1, 15, 1, 1);
    // With the written widths the frame is QRect(201, 115, 802, 616); with the frame window's
    // doubled ones it is QRect(200, 100, 804, 632). The last case has that same size at another
    // corner and does not contain the client, so a known frame window has to be taken as it is,
    // without checking it against the client.
    const QRect client(202, 130, 800, 600);
    struct TCase {
        const char* Name;
        std::optional<QRect> Outermost;
        QRect Frame;
    } const cases[] = {
        {"no frame window", std::nullopt, client.marginsAdded(written)},
        {"frame window around the client", client.marginsAdded(QMargins(2, 30, 2, 2)),
         client.marginsAdded(QMargins(2, 30, 2, 2))},
        // Read while KWin moves it: the frame window has moved, the client
        // not yet.
        {"frame window moved ahead of the client", QRect(0, 0, 804, 632), QRect(0, 0, 804, 632)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FrameAround(client, written, c.Outermost), c.Frame) << c.Name;
}

// WM_NORMAL_HINTS as Qt writes them: 18 items, the flags first, the window
// gravity last.
QList<std::uint32_t> NormalHints(std::uint32_t flags, std::uint32_t gravity) {
    // Indices run from 0 to 17, so a list must have all 18 items before a gravity can be read from
    // it.
    QList<std::uint32_t> hints(18, 0);
    hints[0] = flags;
    hints[17] = gravity;
    return hints;
}

// A position names the client's corner only when two things hold together: the flag bit for
// gravity is set in item 0, and item 17 is the static gravity. Each of the other rows lacks one of
// them and falls back to the frame's corner. The list of 17 items has the flag set in item 0 but
// no item 17 to go with it.
TEST(FrameArithmeticTest, OnlyAGivenStaticGravityNamesTheClientsCorner) {
    constexpr std::uint32_t gravityGiven = 1u << 9, positionGiven = 1u << 2;
    constexpr std::uint32_t northWest = 1, centre = 5, staticGravity = 10;
    struct TCase {
        const char* Name;
        std::optional<QList<std::uint32_t>> Hints;
        bool Frame;
    } const cases[] = {
        {"no hints", std::nullopt, true},
        {"empty hints", QList<std::uint32_t>{}, true},
        {"too short to hold a gravity", QList<std::uint32_t>(17, gravityGiven), true},
        {"static but not given", NormalHints(positionGiven, staticGravity), true},
        {"static", NormalHints(gravityGiven, staticGravity), false},
        {"static among other flags", NormalHints(gravityGiven | positionGiven, staticGravity),
         false},
        {"north-west", NormalHints(gravityGiven, northWest), true},
        {"centre", NormalHints(gravityGiven, centre), true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PositionIsFrame(c.Hints), c.Frame) << c.Name;
}

// Asking by the client's corner adds the left and top margins to the frame's corner: 300 + 1 and
// 200 + 20 give (301, 220), and -5 + 4 and 0 + 30 give (-1, 30). The right and bottom margins play
// no part.
TEST(FrameArithmeticTest, APositionForTheClientsCornerIsInsideTheFrame) {
    const QMargins openbox(1, 20, 1, 1);
    EXPECT_EQ(PositionToAsk(QPoint(300, 200), openbox, true), QPoint(300, 200));
    EXPECT_EQ(PositionToAsk(QPoint(300, 200), openbox, false), QPoint(301, 220));
    EXPECT_EQ(PositionToAsk(QPoint(-5, 0), QMargins(4, 30, 6, 8), false), QPoint(-1, 30));
}

TEST(FrameArithmeticTest, ACentredFrameIsWithinHalfAPixelOfTheAreasCentre) {
    const QRect areas[] = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 640, 512),
                           QRect(-1024, -100, 1023, 767)};
    const QSize sizes[] = {QSize(400, 300), QSize(401, 301), QSize(1, 1), QSize(1300, 1100),
                           QSize(1301, 1025)};
    for (const QRect& area : areas) {
        for (const QSize& size : sizes) {
            // A size larger than the area gets a corner outside it: 1300 on a width of 1280 starts
            // at -10, so the corner must not be clamped to the area's edge.
            const QPoint corner = CentredCorner(size, area);
            // Twice the distance between the two centres, in whole pixels.
            const int dx = 2 * corner.x() + size.width() - (2 * area.left() + area.width());
            const int dy = 2 * corner.y() + size.height() - (2 * area.top() + area.height());
            // An odd remainder cannot be split evenly, and rounding either way is accepted: 401 on
            // 1280 leaves 879, and a corner at 439 gives dx = -1, one at 440 gives 1.
            EXPECT_LE(std::abs(dx), 1) << size.width() << " on " << area.left();
            EXPECT_LE(std::abs(dy), 1) << size.height() << " on " << area.top();
            // A frame larger than the area in either direction cannot lie inside it, so only its
            // centring is checked.
            if (size.width() <= area.width() && size.height() <= area.height()) {
                EXPECT_TRUE(area.contains(QRect(corner, size))) << size.width();
            }
        }
    }
}

} // namespace
