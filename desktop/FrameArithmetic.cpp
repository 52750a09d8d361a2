/*
 * Pure calculations on frame rectangles, margins and hint items, with no state and no calls to the
 * X server, so they can be used in any order.
 */
#include "desktop/FrameArithmetic.h"

namespace FrameArithmetic {

QMargins MarginsFromExtents(const QList<std::uint32_t>& v) {
    // The property's order differs from QMargins' left, top, right, bottom: {1, 2, 30, 4} gives
    // left 1, top 30, right 2, bottom 4.
    return v.size() < 4 ? QMargins() : QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

std::optional<QMargins> MarginsBetween(const QRect& outer, const QRect& inner) {
    const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(),
                     outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    return m;
}

QRect FrameAround(const QRect& client, const QMargins& written,
                  const std::optional<QRect>& outermost) {
    return outermost ? *outermost : client.marginsAdded(written);
}

bool PositionIsFrame(const std::optional<QList<std::uint32_t>>& hints) {
    // Flags first, the window gravity at item 17 (ICCCM's WM_SIZE_HINTS).
    constexpr std::uint32_t gravityGiven = 1u << 9;
    constexpr int gravityItem = 17;
    constexpr std::uint32_t staticGravity = 10;
    // Item 17 exists only from 18 items on, and it counts only when its flag is set.
    if (!hints || hints->size() <= gravityItem || !((*hints)[0] & gravityGiven))
        return true; // north-west, the default
    return (*hints)[gravityItem] != staticGravity;
}

QPoint PositionToAsk(const QPoint& frame, const QMargins& extents, bool positionIsFrame) {
    // For a frame at (100, 100) with left 5 and top 30, static gravity asks for (105, 130).
    return positionIsFrame ? frame : frame + QPoint(extents.left(), extents.top());
}

QPoint CentredCorner(const QSize& size, const QRect& area) {
    // A frame larger than the area starts outside it: width 1200 on 1000 gives an offset of -100.
    return {area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2};
}

} // namespace FrameArithmetic
