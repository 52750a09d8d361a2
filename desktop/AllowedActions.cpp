/*
 * Swaps a window's _MOTIF_WM_HINTS property for a reduced one on hold and writes the earlier value
 * back on release. That value waits in a process-wide map keyed by the widget's pointer, and an
 * entry there is what marks the window as held. A release without a hold before it changes
 * nothing.
 */
#include "desktop/AllowedActions.h"

#include "desktop/MotifHints.h"
#include "desktop/XcbConnection.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace {

// What each held window had before, to give it back unchanged.
QHash<QWidget*, std::optional<QList<std::uint32_t>>>& SavedHints() {
    static QHash<QWidget*, std::optional<QList<std::uint32_t>>> saved;
    return saved;
}

} // namespace

namespace WindowManager {

using namespace Xcb;

void HoldInPlace(QWidget* window, bool held) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return;
    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto& saved = SavedHints();
    if (held) {
        // A second hold would save the already reduced hints as the earlier value, and release
        // would then restore those.
        if (saved.contains(window))
            return;
        const std::optional<QList<std::uint32_t>> before = ReadCardinals(c, id, motif);
        saved.insert(window, before);
        const QList<std::uint32_t> hints = MotifHints::WithoutMoveAndMinimise(before);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            static_cast<std::uint32_t>(hints.size()), hints.constData());
    } else {
        const auto found = saved.find(window);
        if (found == saved.end())
            return;
        // An empty optional means the hold read no property, so release deletes it.
        if (found->has_value())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                                static_cast<std::uint32_t>((*found)->size()),
                                (*found)->constData());
        else
            xcb_delete_property(c, id, motif);
        saved.erase(found);
    }
    xcb_flush(c);
}

} // namespace WindowManager
