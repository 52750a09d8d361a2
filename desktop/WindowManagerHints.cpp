/*
 * Talks to the X server and the window manager over Qt's own xcb connection: it reads window
 * properties, sends requests and turns X events into callbacks. Requests are not confirmed; their
 * effect shows later as a changed property or event, so state is read afresh from the server.
 * FrameOnScreen is the centre of the frame handling: it measures a mapped window and fills two
 * stores, the last frame of each window, which LastFrameOnScreen returns, and the widths by window
 * type, from which FrameExtents guesses for windows not yet framed. TChangeWatch calls it on
 * window events to keep both current.
 */
#include "WindowManagerHints.h"

#include "DevicePixels.h"
#include "QtPositionInStep.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Null on any platform but xcb, which the callers take as "no window manager to ask" and answer
// with a neutral result. The connection belongs to Qt and must not be closed here.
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
    // Atom numbers belong to one X server, so another connection starts with an empty cache.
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
    // A failed request is not cached, so the next call asks again. The 0 passed above lets the
    // server create a name it does not know yet, so None does not mean "unknown name".
    if (atom != XCB_ATOM_NONE)
        cache.insert(name, atom);
    return atom;
}

// A property's 32-bit items, or nothing when the window does not have it.
std::optional<QList<std::uint32_t>> ReadCardinals(xcb_connection_t* c, xcb_window_t window,
                                                  xcb_atom_t property) {
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // Type None means that the window lacks the property, and one with 8- or 16-bit items is
    // treated the same. A property that exists without items gives an empty list instead, which is
    // why callers test isEmpty before they use first().
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32)
        return std::nullopt;
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make 4 items.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QList<std::uint32_t>(items, items + count);
}

xcb_window_t RootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// internalWinId does not create a native window, where winId would; it is 0 for a widget that has
// none, so callers check for that first.
xcb_window_t IdOf(const QWidget* window) {
    return static_cast<xcb_window_t>(window->internalWinId());
}

// The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom: {1,
// 2, 30, 4} becomes left 1, top 30, right 2, bottom 4. Fewer than four items count as no frame.
QMargins AsMargins(const QList<std::uint32_t>& v) {
    return v.size() < 4 ? QMargins() : QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// A message to the window manager about one of the program's windows (or
// the root), as the desktop window-manager conventions (EWMH) have clients send them.
void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, const char* type,
                         std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(c, type);
    // The message has room for five items, so a caller may pass at most five; those it leaves out
    // stay zero from the initialisation above.
    int i = 0;
    for (const std::uint32_t item : data)
        message.data.data32[i++] = item;
    // The event goes to the root window, where the window manager listens for redirected requests;
    // message.window tells it which window is meant.
    xcb_send_event(c, 0, RootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// The window manager names itself on the window that the root's
// _NET_SUPPORTING_WM_CHECK names.
bool IsKWin(xcb_connection_t* c) {
    static xcb_connection_t* askedFor = nullptr;
    static bool kwin = false;
    // Asked once per connection: the first answer, a "no" after a failed read included, is used
    // from then on, so FrameOnScreen can call this every time.
    if (askedFor == c)
        return kwin;
    askedFor = c;
    kwin = false;
    const auto check = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"));
    if (!check || check->isEmpty())
        return kwin;
    const auto cookie = xcb_get_property(c, 0, check->first(), Atom(c, "_NET_WM_NAME"),
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 16);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // The property's bytes need not end in a zero, so the length is passed along, and the whole
    // name has to match.
    kwin = name && QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                              xcb_get_property_value_length(name.get())) == "KWin";
    return kwin;
}

// The window manager's outermost window around a client (the root's child
// that holds it), on the screen in the X server's pixels.
std::optional<QRect> OutermostWindow(xcb_connection_t* c, xcb_window_t id) {
    const xcb_window_t root = RootOf(c);
    // Climbs from parent to parent until the next one up is the root. With a client inside a
    // wrapper inside a frame, it stops at the frame. A window's geometry is relative to its
    // parent, so at that level it is already the place on the screen.
    for (xcb_window_t window = id;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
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

// The widths between a frame and the client inside it; nothing where the
// client is not inside.
std::optional<QMargins> MarginsBetween(const QRect& outer, const QRect& inner) {
    // QRect's right and bottom are the last pixels inside, which cancels out in the differences. A
    // frame at (100, 100) of 808x634 around a client at (104, 130) of 800x600 gives left 4, top
    // 30, right 907 - 903 = 4 and bottom 733 - 729 = 4.
    const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(),
                     outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    return m;
}

// The frame each window last had on the screen, for where it must come back
// to once it is off it.
QHash<const QWidget*, QRect>& SeenFrames() {
    static QHash<const QWidget*, QRect> seen;
    return seen;
}

void RememberFrame(const QWidget* window, const QRect& frame) {
    auto& seen = SeenFrames();
    // The clean-up is connected just when a window gets its first entry, so later updates add no
    // further connections. Without it, a new widget at the same address would inherit the old
    // one's frame.
    if (!seen.contains(window))
        QObject::connect(window, &QObject::destroyed, qApp,
                         [window] { SeenFrames().remove(window); });
    seen.insert(window, frame);
}

// Extents learnt from mapped windows, by window type.
QHash<int, QMargins>& LearntExtents() {
    // Kept in device pixels, so FrameExtents converts them anew for the screen that the asking
    // window is on.
    static QHash<int, QMargins> learnt;
    return learnt;
}

// Null for a window that is not one of the program's top-level widgets, such as a child window;
// Later then drops the event.
QWidget* TopLevelWithId(xcb_window_t id) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->internalWinId() == id)
            return widget;
    return nullptr;
}

// The Motif hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t MwmHintsFunctions = 1;
constexpr std::uint32_t MwmFuncAll = 1;
constexpr std::uint32_t MwmFuncResize = 2;
constexpr std::uint32_t MwmFuncMove = 4;
constexpr std::uint32_t MwmFuncMinimize = 8;
constexpr std::uint32_t MwmFuncMaximize = 16;
constexpr std::uint32_t MwmFuncClose = 32;

// What each held window had before, to give it back unchanged.
QHash<QWidget*, std::optional<QList<std::uint32_t>>>& SavedHints() {
    // A key without a value means that the window is held and had no hints; a missing key means
    // that it is not held.
    static QHash<QWidget*, std::optional<QList<std::uint32_t>>> saved;
    return saved;
}

// Reports a native window that was destroyed while its widget still carries the id. The filter
// returns false throughout, so Qt gets the event as well.
class TDestroyWatch : public QAbstractNativeEventFilter {
public:
    explicit TDestroyWatch(std::function<void(QWidget*)> gone) : Gone(std::move(gone)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by a client rather than produced by the server; masking it
        // off treats both alike.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Windows that Qt destroys itself have lost their id by the time
        // the notice arrives.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() == destroyed->window) {
                // Handled once Qt has seen the event too.
                const QPointer<QWidget> guard = widget;
                // The queued call carries its own copy of the callback, so it does not depend on
                // this filter still existing when it runs.
                const std::function<void(QWidget*)> gone = Gone;
                QMetaObject::invokeMethod(
                    qApp,
                    [guard, gone] {
                        if (guard)
                            gone(guard);
                    },
                    Qt::QueuedConnection);
                break;
            }
        }
        return false;
    }

private:
    std::function<void(QWidget*)> Gone;
};

// Sorts the X events of the program's top-level windows into the callbacks of TWindowChanges, and
// has the frame measured again whenever an event hints that it changed. Nothing is handled inside
// the filter itself: the work is queued through Later, and the event goes on to Qt.
class TChangeWatch : public QAbstractNativeEventFilter {
public:
    TChangeWatch(xcb_connection_t* c, WindowManager::TWindowChanges changes)
        : Changes(std::move(changes)), State(Atom(c, "_NET_WM_STATE")),
          DesktopOf(Atom(c, "_NET_WM_DESKTOP")), Extents(Atom(c, "_NET_FRAME_EXTENTS")),
          Showing(Atom(c, "_NET_SHOWING_DESKTOP")), Root(RootOf(c)) {
        // The root's properties too, on top of what Qt listens for there.
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, Root), nullptr),
            &std::free);
        // Setting an event mask replaces what this connection had selected on the window before,
        // and Qt shares the connection. The present mask is therefore read first and added to;
        // otherwise Qt would lose its own events from the root.
        const std::uint32_t mask =
            (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, Root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            if (notify->window == Root) {
                if (notify->atom == Showing)
                    Later([this] { Changes.ShowingDesktop(); });
            } else if (notify->atom == State || notify->atom == DesktopOf ||
                       notify->atom == Extents) {
                // New extents count as a change of state too. StateChanged is queued first, so it
                // runs before the frame is measured for this event.
                Later(TopLevelWithId(notify->window), Changes.StateChanged);
                if (notify->atom == Extents)
                    Later(TopLevelWithId(notify->window), NoteFrame);
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // The window manager moved or framed a window: where it is now.
            const auto* notify = static_cast<const xcb_configure_notify_event_t*>(message);
            // The event's own coordinates are not used, since for a window inside a frame they may
            // be relative to that frame; FrameOnScreen asks the server instead. It may in turn
            // cause a synthetic event that arrives here again, which ends once Qt's position
            // agrees.
            Later(TopLevelWithId(notify->window), NoteFrame);
            break;
        }
        case XCB_MAP_NOTIFY: {
            // Framed and mapped: a window placed before it was shown, and
            // never moved since, is seen here first.
            const auto* notify = static_cast<const xcb_map_notify_event_t*>(message);
            Later(TopLevelWithId(notify->window), NoteFrame);
            break;
        }
        case XCB_EXPOSE: {
            // Drawn on the screen at last: its frame is mapped too.
            const auto* expose = static_cast<const xcb_expose_event_t*>(message);
            // The count tells how many expose events of the same series are still to come, so the
            // frame is measured once, at the last.
            if (expose->count == 0)
                Later(TopLevelWithId(expose->window), NoteFrame);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* notify = static_cast<const xcb_unmap_notify_event_t*>(message);
            // The event does not say why the window was unmapped; IsWithdrawn can tell a
            // withdrawal from minimising, shading or a change of desktop.
            Later(TopLevelWithId(notify->window), Changes.Unmapped);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Handled once Qt has seen the event too.
    static void Later(std::function<void()> handle) {
        QMetaObject::invokeMethod(qApp, std::move(handle), Qt::QueuedConnection);
    }
    static void Later(QWidget* widget, const std::function<void(QWidget*)>& handle) {
        if (!widget)
            return;
        // The widget may be deleted between the event and the queued call; the guard is then null
        // and the callback is skipped.
        const QPointer<QWidget> guard = widget;
        Later([guard, handle] {
            if (guard)
                handle(guard);
        });
    }

    // Reading the frame keeps it for LastFrameOnScreen.
    static void NoteFrame(QWidget* window) { WindowManager::FrameOnScreen(window); }

    WindowManager::TWindowChanges Changes;
    // Looked up once in the constructor, so that the filter compares plain numbers for every
    // property event without asking the server.
    xcb_atom_t State, DesktopOf, Extents, Showing;
    xcb_window_t Root;
};

} // namespace

namespace WindowManager {

void HoldInPlace(QWidget* window, bool held) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return;
    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    // winId creates the native window if there is none yet, so a window can be held before it is
    // first shown.
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto& saved = SavedHints();
    if (held) {
        // A second hold must not read the hints again: it would save the restricted ones as the
        // window's own, and the release would not give moving and minimising back.
        if (saved.contains(window))
            return;
        const std::optional<QList<std::uint32_t>> before = ReadCardinals(c, id, motif);
        saved.insert(window, before);
        QList<std::uint32_t> hints = before.value_or(QList<std::uint32_t>{});
        hints.resize(5, 0);
        // Without this flag the window manager offers every function, so the item is written out
        // in full without the two: 2 + 16 + 32 = 50. With the flag and "all", 1 becomes 13; with a
        // plain list, 44 becomes 32.
        if (!(hints[0] & MwmHintsFunctions)) {
            hints[0] |= MwmHintsFunctions;
            hints[1] = MwmFuncResize | MwmFuncMaximize | MwmFuncClose;
        } else if (hints[1] & MwmFuncAll) {
            hints[1] |= MwmFuncMove | MwmFuncMinimize; // with "all", the bits name what is not
        } else {
            hints[1] &= ~(MwmFuncMove | MwmFuncMinimize);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            static_cast<std::uint32_t>(hints.size()), hints.constData());
    } else {
        const auto found = saved.find(window);
        if (found == saved.end())
            return;
        // A window that had no hints gets the property deleted, not filled with zeros, so that it
        // is left as it was found.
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

// Tries three sources from cheap to slow: the property on the window, the widths learnt from its
// type, and a request to the window manager. The last blocks the calling thread. Empty margins
// mean that the widths are unknown or that there is no frame.
QMargins FrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const auto logical = [window](const QMargins& device) {
        // The scale can differ between screens, so the window's position goes along to pick the
        // one that applies.
        return DevicePixels::ToLogical(device, DevicePixels::ToDevice(window->pos()),
                                       DevicePixels::Screens());
    };
    if (const auto known = ReadCardinals(c, id, extents))
        return logical(AsMargins(*known));
    // Some window managers say they answer the request and never do: what
    // a window of the same type had is then the best guess, and once known
    // it saves the wait.
    const QMargins learnt = LearntExtents().value(int(window->windowType()));
    // A type not seen yet gives null margins, and LearnFrameExtents stores no null ones, so null
    // here means "not learnt".
    if (!learnt.isNull())
        return logical(learnt);

    // Ask only a window manager that says it answers.
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto supported = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SUPPORTED"));
    if (!supported || !supported->contains(request))
        return {};
    SendToWindowManager(c, id, "_NET_REQUEST_FRAME_EXTENTS", {});
    // The answer is a property that the window manager writes on the window.
    const QDeadlineTimer deadline(250);
    // Looks about every 2 ms for up to 250 ms. The property is read straight from the server, so
    // the wait does not need the event loop, which stands still meanwhile.
    while (!deadline.hasExpired()) {
        if (const auto answer = ReadCardinals(c, id, extents))
            return logical(AsMargins(*answer));
        QThread::msleep(2);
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
    // These three requests go out before any reply is awaited, which saves waiting for each in
    // turn. All replies are collected before the first test, so none is left behind on the
    // connection.
    const auto attributes = xcb_get_window_attributes(c, id);
    const auto geometry = xcb_get_geometry(c, id);
    // The position in the geometry reply is relative to the parent, for a framed window the frame.
    // Translating the client's own corner (0, 0) to the root gives its place on the screen.
    const auto origin = xcb_translate_coordinates(c, id, RootOf(c), 0, 0);
    const auto extents = ReadCardinals(c, id, Atom(c, "_NET_FRAME_EXTENTS"));
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> mapped(
        xcb_get_window_attributes_reply(c, attributes, nullptr), &std::free);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
        xcb_get_geometry_reply(c, geometry, nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, origin, nullptr), &std::free);
    // Viewable means that the window and everything around it are mapped; a client mapped inside a
    // frame that is not yet mapped does not count.
    if (!mapped || !size || !at || !extents || mapped->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const QRect client(at->dst_x, at->dst_y, size->width, size->height);
    KeepQtPositionInStep(window, client);
    QMargins frame = AsMargins(*extents);
    // KWin in a Wayland session whose X clients scale themselves writes the
    // frame's widths in its own logical pixels, not the X server's; its
    // frame window, the outermost one around the client, has them right.
    if (IsKWin(c))
        if (const std::optional<QRect> outer = OutermostWindow(c, id))
            frame = MarginsBetween(*outer, client).value_or(frame);
    LearnFrameExtents(window->windowType(), frame);
    // A client at (104, 130) of 800x600 with widths 4, 30, 4, 4 gives a frame at (100, 100) of
    // 808x634, converted to logical pixels just here, after the widths were learnt in device
    // pixels.
    const QRect logical = DevicePixels::ToLogical(client.marginsAdded(frame));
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
    QPoint asked = DevicePixels::ToDevice(frame);
    if (!PositionIsFrame(window)) {
        const QMargins margins = AsMargins(*extents);
        // To bring the frame to (100, 100) with a left width of 4 and a top width of 30, the
        // position to ask for is (104, 130).
        asked += QPoint(margins.left(), margins.top());
    }
    // A negative coordinate wraps round in the unsigned value, but the X server reads it back as
    // signed, so places left of or above the origin work.
    const std::uint32_t values[] = {std::uint32_t(asked.x()), std::uint32_t(asked.y())};
    xcb_configure_window(c, IdOf(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
    // True means that the request was sent; where the frame ends up is for the window manager to
    // decide, so a caller that needs to know must measure again.
    return true;
}

namespace {

struct TStateName {
    TWindowState State;
    const char* Atom;
};
// WindowStates and RemoveWindowStates both walk this table, so a state added here is both reported
// and taken back. Maximising is two states, one for each direction.
constexpr TStateName StateNames[] = {
    {wsFullScreen, "_NET_WM_STATE_FULLSCREEN"},
    {wsMaximisedVert, "_NET_WM_STATE_MAXIMIZED_VERT"},
    {wsMaximisedHorz, "_NET_WM_STATE_MAXIMIZED_HORZ"},
    {wsShaded, "_NET_WM_STATE_SHADED"},
    {wsSticky, "_NET_WM_STATE_STICKY"},
    {wsAbove, "_NET_WM_STATE_ABOVE"},
    {wsBelow, "_NET_WM_STATE_BELOW"},
};

std::optional<QList<std::uint32_t>> NetWmState(xcb_connection_t* c, QWidget* window) {
    return ReadCardinals(c, IdOf(window), Atom(c, "_NET_WM_STATE"));
}

bool HasState(xcb_connection_t* c, const QList<std::uint32_t>& states, const char* name) {
    return states.contains(Atom(c, name));
}

} // namespace

unsigned WindowStates(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return 0;
    const auto states = NetWmState(c, window);
    unsigned has = 0;
    for (const TStateName& name : StateNames)
        if (states && HasState(c, *states, name.Atom))
            has |= name.State;
    return has;
}

bool RemoveWindowStates(QWidget* window, unsigned states) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return false;
    // Just the states that are set now are taken back, each with its own message: asked for full
    // screen and "above" on a window that is only "above", this sends one.
    const unsigned found = WindowStates(window) & states;
    for (const TStateName& name : StateNames) {
        if (!(found & name.State))
            continue;
        constexpr std::uint32_t remove = 0, fromApplication = 1;
        SendToWindowManager(c, IdOf(window), "_NET_WM_STATE",
                            {remove, Atom(c, name.Atom), 0, fromApplication});
    }
    // Tells whether there was anything to take back, as read before the messages went out; the
    // states themselves go when the window manager acts on them.
    return found != 0;
}

std::optional<std::uint32_t> Desktop(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return std::nullopt;
    const auto desktop = ReadCardinals(c, IdOf(window), Atom(c, "_NET_WM_DESKTOP"));
    if (!desktop || desktop->isEmpty())
        return std::nullopt;
    // 0 is a real desktop, the first, so an unknown one is given as nothing rather than as 0. A
    // window on all desktops has 0xFFFFFFFF.
    return desktop->first();
}

void SendToDesktop(QWidget* window, std::uint32_t desktop) {
    if (xcb_connection_t* c = Connection(); c && window && window->internalWinId())
        SendToWindowManager(c, IdOf(window), "_NET_WM_DESKTOP", {desktop, 1});
}

std::optional<std::uint32_t> CurrentDesktop() {
    xcb_connection_t* c = Connection();
    if (!c)
        return std::nullopt;
    const auto current = ReadCardinals(c, RootOf(c), Atom(c, "_NET_CURRENT_DESKTOP"));
    if (!current || current->isEmpty())
        return std::nullopt;
    return current->first();
}

// Tells a window that was taken away from the window manager's care from one that the window
// manager merely hides. An unmapped window alone proves nothing, so WM_STATE is asked next, and
// where that says normal, the shaded and hidden states and the desktop decide.
bool IsWithdrawn(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->internalWinId())
        return false;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, IdOf(window)), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED)
        return false;
    // WM_STATE is the window manager's word (ICCCM): withdrawn, or gone,
    // once the window is no longer managed; iconic while minimised (and,
    // for openbox, shaded). Normal while it still manages a window that it
    // has unmapped itself: xfwm4 shades that way, and most window managers
    // unmap the windows of another desktop.
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const auto cookie = xcb_get_property(c, 0, IdOf(window), wmState, wmState, 0, 2);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> state(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    constexpr std::uint32_t withdrawn = 0, iconic = 3;
    // A missing, empty or differently typed property counts as withdrawn, the value 0.
    const std::uint32_t said =
        state && xcb_get_property_value_length(state.get()) >= 4
            ? *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()))
            : withdrawn;
    if (said == iconic)
        return false;
    if (said == withdrawn)
        return true;
    if (const auto states = NetWmState(c, window);
        states && (HasState(c, *states, "_NET_WM_STATE_SHADED") ||
                   HasState(c, *states, "_NET_WM_STATE_HIDDEN")))
        return false;
    const std::optional<std::uint32_t> current = CurrentDesktop();
    const std::optional<std::uint32_t> on = Desktop(window);
    constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;
    // On desktop 2 while 0 is shown, the window is just out of sight, so false. On the current
    // desktop, on every desktop, or where either number is unknown, nothing explains the unmapping
    // and the answer is true.
    return !(current && on && *on != everyDesktop && *on != *current);
}

bool ShowingDesktop() {
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    const auto showing = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SHOWING_DESKTOP"));
    // A window manager that does not set the property counts as not showing the desktop.
    return showing && !showing->isEmpty() && showing->first() != 0;
}

void StopShowingDesktop() {
    if (xcb_connection_t* c = Connection())
        SendToWindowManager(c, RootOf(c), "_NET_SHOWING_DESKTOP", {0});
}

bool PositionIsFrame(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return true;
    // WM_NORMAL_HINTS: flags first, the window gravity at item 17.
    constexpr std::uint32_t gravityGiven = 1u << 9;
    const auto hints =
        ReadCardinals(c, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_NORMAL_HINTS);
    // A list shorter than 18 items has no item 17 to read, and without the flag its value means
    // nothing.
    if (!hints || hints->size() < 18 || !((*hints)[0] & gravityGiven))
        return true; // north-west, the default
    return (*hints)[17] != XCB_GRAVITY_STATIC;
}

std::unique_ptr<QAbstractNativeEventFilter>
WatchWindowsDestroyedByOthers(std::function<void(QWidget*)> gone) {
    if (!Connection())
        return nullptr;
    // The caller owns the watch and must keep it: Qt takes a native event filter off the
    // application when it is destroyed, which ends the watching.
    auto watch = std::make_unique<TDestroyWatch>(std::move(gone));
    qApp->installNativeEventFilter(watch.get());
    return watch;
}

std::unique_ptr<QAbstractNativeEventFilter> WatchWindowChanges(TWindowChanges changes) {
    xcb_connection_t* c = Connection();
    if (!c)
        return nullptr;
    // The constructor has the atoms and the root's event mask ready before the filter is installed
    // and sees its first event.
    auto watch = std::make_unique<TChangeWatch>(c, std::move(changes));
    qApp->installNativeEventFilter(watch.get());
    return watch;
}

} // namespace WindowManager
