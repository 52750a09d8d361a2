/*
 * Finds the X11 connection that Qt holds and wraps the raw xcb requests made on it. Callers get
 * the connection first and go on only when it is not null, since the other calls use it unchecked.
 * Requests that expect an answer wait for it, and the reply is freed on return.
 */
#include "desktop/XcbConnection.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace Xcb {

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // Asked of the server once per name: the state checks run often.
    static xcb_connection_t* cachedFor = nullptr;
    static QHash<QByteArray, xcb_atom_t> cache;
    // Atom ids belong to one server, so a different connection empties the cache.
    if (cachedFor != c) {
        cache.clear();
        cachedFor = c;
    }
    if (const auto known = cache.constFind(name); known != cache.constEnd())
        return *known;
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failed lookup is not kept, so the next call asks again.
    if (atom != XCB_ATOM_NONE)
        cache.insert(name, atom);
    return atom;
}

std::optional<QList<std::uint32_t>> ReadCardinals(xcb_connection_t* c, xcb_window_t window,
                                                  xcb_atom_t property) {
    // The length is counted in 32-bit units, so at most the first 64 items are read.
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // The server answers for a missing property with type None; an empty one of format 32 gives an
    // empty list instead.
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32)
        return std::nullopt;
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 12 bytes make 3 items.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QList<std::uint32_t>(items, items + count);
}

xcb_window_t RootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// internalWinId, unlike winId, creates no native window; it gives 0 while there is none.
xcb_window_t IdOf(const QWidget* window) {
    return static_cast<xcb_window_t>(window->internalWinId());
}

void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, const char* type,
                         std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(c, type);
    int i = 0;
    // The message has room for five items: data may hold no more, and those not given stay zero.
    for (const std::uint32_t item : data)
        message.data.data32[i++] = item;
    xcb_send_event(c, 0, RootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // No reply is awaited, so without the flush the message could stay in the output buffer.
    xcb_flush(c);
}

QWidget* TopLevelWithId(xcb_window_t id) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->internalWinId() == id)
            return widget;
    return nullptr;
}

} // namespace Xcb
