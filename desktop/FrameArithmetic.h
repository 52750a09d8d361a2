#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>

// The arithmetic of frames, apart from the X server that the numbers come
// from: what a property's items mean, the widths between two rectangles,
// which corner a position names. All in one kind of pixel, whichever the
// caller has.
namespace FrameArithmetic {

// _NET_FRAME_EXTENTS: left, right, top, bottom; nothing known from fewer.
QMargins MarginsFromExtents(const QList<std::uint32_t>& extents);

// The widths between a frame and the client inside it; nothing where the
// client is not inside.
std::optional<QMargins> MarginsBetween(const QRect& outer, const QRect& inner);

// The frame around `client`: the client with the widths written in the
// extents, unless the window manager's outermost window around the client
// is known, which is the frame then (KWin). KWin moves that window first and
// the client with it a moment later, so a reading taken in between finds the
// client outside it: the outermost window is the frame all the same.
QRect FrameAround(const QRect& client, const QMargins& written,
                  const std::optional<QRect>& outermost);

// Whether WM_NORMAL_HINTS (all its items, or nothing where the window has
// none) have the window manager read a position as the frame's top-left
// corner, north-west gravity and the default, or as the client area's
// (static gravity).
bool PositionIsFrame(const std::optional<QList<std::uint32_t>>& normalHints);

// The position to ask the window manager for so that the frame's corner
// lands at `frame`, by the corner it reads.
QPoint PositionToAsk(const QPoint& frame, const QMargins& extents, bool positionIsFrame);

// The top-left corner that centres a frame of `size` on `area`.
QPoint CentredCorner(const QSize& size, const QRect& area);

} // namespace FrameArithmetic
