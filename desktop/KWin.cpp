/*
 * Asks the X server whether KWin manages the screen and which window encloses a client. Both
 * functions wait for replies, which xcb allocates with malloc, hence the owners that call free.
 * The first remembers its answer for the connection last asked about; the second queries afresh
 * each time.
 */
#include "desktop/KWin.h"

#include "desktop/XcbConnection.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

namespace KWin {

using namespace Xcb;

bool IsKWin(xcb_connection_t* c) {
    static xcb_connection_t* askedFor = nullptr;
    static bool kwin = false;
    if (askedFor == c)
        return kwin;
    // Recorded before the queries, so that a failed or missing reply is also remembered as "not
    // KWin" and not asked for again.
    askedFor = c;
    kwin = false;
    const auto check = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"));
    if (!check || check->isEmpty())
        return kwin;
    // The length counts 32-bit units, so up to 64 bytes of the name are read.
    const auto cookie = xcb_get_property(c, 0, check->first(), Atom(c, "_NET_WM_NAME"),
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 16);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    kwin = name && QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                              xcb_get_property_value_length(name.get())) == "KWin";
    return kwin;
}

std::optional<QRect> OutermostWindow(xcb_connection_t* c, xcb_window_t id) {
    const xcb_window_t root = RootOf(c);
    for (xcb_window_t window = id;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
        // Climbs one parent per round trip until the root's direct child is reached; a window that
        // vanishes on the way yields no reply and ends the search.
        if (tree->parent != root) {
            window = tree->parent;
            continue;
        }
        if (window == id)
            return std::nullopt; // not reparented: no frame window
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
        if (!geometry)
            return std::nullopt;
        return QRect(geometry->x, geometry->y, geometry->width, geometry->height);
    }
}

} // namespace KWin
