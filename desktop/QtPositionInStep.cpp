/*
 * Compares the client rectangle that the X server reports with the geometry Qt holds and, where
 * the sizes agree but the corners differ, sends the window a ConfigureNotify with the real place.
 */
#include "desktop/QtPositionInStep.h"

#include "desktop/DevicePixels.h"
#include "desktop/XcbConnection.h"

#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>

void KeepQtPositionInStep(const QWidget* window, const QRect& client) {
    xcb_connection_t* c = Xcb::Connection();
    if (!c || !window->windowHandle())
        return;
    const QRect known = window->windowHandle()->geometry();
    const QRect actual = DevicePixels::ToLogical(client);
    if (actual.topLeft() == known.topLeft() || actual.size() != known.size())
        return;
    xcb_configure_notify_event_t event{};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = event.window = Xcb::IdOf(window);
    event.above_sibling = XCB_NONE;
    // X events count in device pixels, so the rectangle goes in as it came, not in the logical
    // form compared above.
    event.x = static_cast<std::int16_t>(client.x());
    event.y = static_cast<std::int16_t>(client.y());
    event.width = static_cast<std::uint16_t>(client.width());
    event.height = static_cast<std::uint16_t>(client.height());
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}
