/*
 * Converts points, rectangles and margins between logical and device pixels. Each conversion first
 * picks a monitor from a list, then scales by that monitor's ratio, positions about its origin and
 * extents by the ratio alone. The overloads without a list fetch the current monitors on every
 * call, so a changed layout or ratio needs no refresh here.
 */
#include "desktop/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace DevicePixels {

namespace {

const TScreen* ScreenWhere(const QList<TScreen>& screens, auto holds) {
    if (screens.isEmpty())
        return nullptr;
    const auto found = std::find_if(screens.begin(), screens.end(), holds);
    // The first match wins, and a point in a gap between monitors falls back to the first one. The
    // pointer refers into the caller's list and is valid only while that list lives unchanged.
    return found == screens.end() ? &screens.front() : &*found;
}

const TScreen* ScreenAtLogical(const QPoint& logical, const QList<TScreen>& screens) {
    return ScreenWhere(screens, [&](const TScreen& s) { return s.Logical.contains(logical); });
}

const TScreen* ScreenAtDevice(const QPoint& device, const QList<TScreen>& screens) {
    return ScreenWhere(screens, [&](const TScreen& s) { return s.Device().contains(device); });
}

// Scaled about the monitor's origin; QPoint * qreal rounds each coordinate
// with qRound.
QPoint Scaled(const QPoint& point, const TScreen* screen, bool toDevice) {
    if (!screen)
        return point;
    const QPoint origin = screen->Logical.topLeft();
    const qreal factor = toDevice ? screen->Ratio : 1 / screen->Ratio;
    // With the origin at (1920, 0) and a ratio of 1.5, logical (2020, 10) is (100, 10) from the
    // origin, scales to (150, 15) and becomes device (2070, 15).
    return (point - origin) * factor + origin;
}

QMargins Scaled(const QMargins& margins, const TScreen* screen, bool toDevice) {
    if (!screen)
        return margins;
    return margins * (toDevice ? screen->Ratio : 1 / screen->Ratio);
}

} // namespace

QRect TScreen::Device() const {
    return {Logical.topLeft(), Logical.size() * Ratio};
}

QPoint ToDevice(const QPoint& logical, const QList<TScreen>& screens) {
    return Scaled(logical, ScreenAtLogical(logical, screens), true);
}

QPoint ToLogical(const QPoint& device, const QList<TScreen>& screens) {
    return Scaled(device, ScreenAtDevice(device, screens), false);
}

QRect ToLogical(const QRect& device, const QList<TScreen>& screens) {
    const TScreen* screen = ScreenAtDevice(device.topLeft(), screens);
    const qreal ratio = screen ? screen->Ratio : 1;
    // The corner alone chooses the monitor, so a rectangle spanning two is sized by one ratio.
    // Without monitors both parts stay unchanged.
    return {Scaled(device.topLeft(), screen, false), device.size() / ratio};
}

QMargins ToLogical(const QMargins& device, const QPoint& deviceAt, const QList<TScreen>& screens) {
    return Scaled(device, ScreenAtDevice(deviceAt, screens), false);
}

QList<TScreen> Screens() {
    QList<TScreen> screens;
    if (!qGuiApp)
        return screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({screen->geometry(), screen->devicePixelRatio()});
    return screens;
}

QPoint ToDevice(const QPoint& logical) {
    return ToDevice(logical, Screens());
}

QRect ToLogical(const QRect& device) {
    return ToLogical(device, Screens());
}

} // namespace DevicePixels
