#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// The X server, its window manager and every property on a window speak
// device pixels; Qt's windows, screens and the layouts speak logical ones.
// On a scaled screen (QT_SCALE_FACTOR, Xft.dpi, QT_SCREEN_SCALE_FACTORS) the
// two differ by the screen's device pixel ratio. Every position and extent
// that crosses between them goes through here, converted as Qt converts its
// own windows', so that a point the program asks for comes back unchanged.
namespace DevicePixels {

// One monitor: its area in logical pixels and its device pixel ratio. Its
// top-left corner is the same point in both (Qt scales each monitor about
// its own origin).
struct TScreen {
    QRect Logical;
    qreal Ratio = 1;

    QRect Device() const;
};

// The conversions, on the monitor that holds the point (in its own pixels),
// or on the first one where none does. Rounding is to the nearest pixel,
// halves away from zero, as Qt rounds (qRound); at a ratio of 1 or more a
// logical point converted to device pixels and back is itself again.
QPoint ToDevice(const QPoint& logical, const QList<TScreen>& screens);
QPoint ToLogical(const QPoint& device, const QList<TScreen>& screens);
// A rectangle: its top-left corner as a point, its size on that corner's
// monitor.
QRect ToLogical(const QRect& device, const QList<TScreen>& screens);
// Frame widths around a window whose client area is at `deviceAt`.
QMargins ToLogical(const QMargins& device, const QPoint& deviceAt, const QList<TScreen>& screens);

// The monitors as Qt has them now, and the same conversions on them; a
// program without screens converts nothing.
QList<TScreen> Screens();
QPoint ToDevice(const QPoint& logical);
QRect ToLogical(const QRect& device);

} // namespace DevicePixels
