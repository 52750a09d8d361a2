#include "desktop/WindowFrame.h"

#include "desktop/DevicePixels.h"
#include "desktop/FrameArithmetic.h"
#include "desktop/KWin.h"
#include "desktop/QtPositionInStep.h"
#include "desktop/XcbConnection.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace Xcb;
using namespace FrameArithmetic;
using namespace std::chrono_literals;

// The window manager writes a window's extents within a few milliseconds of
// being asked; the wait blocks the window's first showing, so it is short,
// and a window manager that misses it has its frame put right once mapped.
constexpr std::chrono::milliseconds ExtentsAnsweredWithin = 250ms;
constexpr std::chrono::milliseconds LookForExtentsEvery = 2ms;

// The frame each window last had on the screen, for where it must come back
// to once it is off it.
QHash<const QWidget*, QRect>& SeenFrames() {
    static QHash<const QWidget*, QRect> seen;
    return seen;
}

void RememberFrame(const QWidget* window, const QRect& frame) {
    auto& seen = SeenFrames();
    if (!seen.contains(window))
        QObject::connect(window, &QObject::destroyed, qApp,
                         [window] { SeenFrames().remove(window); });
    seen.insert(window, frame);
}

// Extents learnt from mapped windows, by window type.
QHash<int, QMargins>& LearntExtents() {
    static QHash<int, QMargins> learnt;
    return learnt;
}

} // namespace

namespace WindowManager {

QMargins FrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const auto logical = [window](const QMargins& device) {
        return DevicePixels::ToLogical(device, DevicePixels::ToDevice(window->pos()),
                                       DevicePixels::Screens());
    };
    if (const auto known = ReadCardinals(c, id, extents))
        return logical(MarginsFromExtents(*known));
    // Some window managers say they answer the request and never do: what
    // a window of the same type had is then the best guess, and once known
    // it saves the wait.
    const QMargins learnt = LearntExtents().value(int(window->windowType()));
    if (!learnt.isNull())
        return logical(learnt);

    // Ask only a window manager that says it answers.
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto supported = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SUPPORTED"));
    if (!supported || !supported->contains(request))
        return {};
    SendToWindowManager(c, id, "_NET_REQUEST_FRAME_EXTENTS", {});
    // The answer is a property that the window manager writes on the window.
    const QDeadlineTimer deadline(ExtentsAnsweredWithin);
    while (!deadline.hasExpired()) {
        if (const auto answer = ReadCardinals(c, id, extents))
            return logical(MarginsFromExtents(*answer));
        QThread::msleep(static_cast<unsigned long>(LookForExtentsEvery.count()));
    }
    return {};
}

void LearnFrameExtents(Qt::WindowType type, const QMargins& extents) {
    if (!extents.isNull())
        LearntExtents().insert(int(type), extents);
}

std::optional<QRect> FrameOnScreen(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return std::nullopt;
    const xcb_window_t id = IdOf(window);
    const auto attributes = xcb_get_window_attributes(c, id);
    const auto geometry = xcb_get_geometry(c, id);
    const auto origin = xcb_translate_coordinates(c, id, RootOf(c), 0, 0);
    const auto extents = ReadCardinals(c, id, Atom(c, "_NET_FRAME_EXTENTS"));
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> mapped(
        xcb_get_window_attributes_reply(c, attributes, nullptr), &std::free);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
        xcb_get_geometry_reply(c, geometry, nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, origin, nullptr), &std::free);
    if (!mapped || !size || !at || !extents || mapped->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const QRect client(at->dst_x, at->dst_y, size->width, size->height);
    KeepQtPositionInStep(window, client);
    // KWin in a Wayland session whose X clients scale themselves writes the
    // frame's widths in its own logical pixels, not the X server's; its
    // frame window, the outermost one around the client, has them right.
    const QRect frame = FrameAround(client, MarginsFromExtents(*extents),
                                    KWin::IsKWin(c) ? KWin::OutermostWindow(c, id) : std::nullopt);
    if (const std::optional<QMargins> widths = MarginsBetween(frame, client))
        LearnFrameExtents(window->windowType(), *widths);
    const QRect logical = DevicePixels::ToLogical(frame);
    RememberFrame(window, logical);
    return logical;
}

std::optional<QRect> LastFrameOnScreen(const QWidget* window) {
    const auto& seen = SeenFrames();
    const auto found = seen.constFind(window);
    return found == seen.constEnd() ? std::nullopt : std::optional<QRect>(*found);
}

bool MoveFrameTo(QWidget* window, const QPoint& frame) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return false;
    const auto extents = ReadCardinals(c, IdOf(window), Atom(c, "_NET_FRAME_EXTENTS"));
    if (!extents)
        return false;
    // The window manager reads the position by the gravity Qt has set: the
    // frame's corner, or the client area's for static gravity.
    const QPoint asked = PositionToAsk(DevicePixels::ToDevice(frame), MarginsFromExtents(*extents),
                                       PositionIsFrame(window));
    const std::uint32_t values[] = {std::uint32_t(asked.x()), std::uint32_t(asked.y())};
    xcb_configure_window(c, IdOf(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
    return true;
}

bool PositionIsFrame(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return true;
    return FrameArithmetic::PositionIsFrame(
        ReadCardinals(c, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_NORMAL_HINTS));
}

} // namespace WindowManager
