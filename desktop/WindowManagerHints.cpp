#include "WindowManagerHints.h"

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

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit items, or nothing when the window does not have it.
std::optional<QList<std::uint32_t>> ReadCardinals(xcb_connection_t* c, xcb_window_t window,
                                                  xcb_atom_t property) {
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32)
        return std::nullopt;
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QList<std::uint32_t>(items, items + count);
}

xcb_window_t RootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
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
    static QHash<QWidget*, std::optional<QList<std::uint32_t>>> saved;
    return saved;
}

class TDestroyWatch : public QAbstractNativeEventFilter {
public:
    explicit TDestroyWatch(std::function<void(QWidget*)> gone) : Gone(std::move(gone)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Windows that Qt destroys itself have lost their id by the time
        // the notice arrives.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() == destroyed->window) {
                // Handled once Qt has seen the event too.
                const QPointer<QWidget> guard = widget;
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

} // namespace

namespace WindowManager {

void HoldInPlace(QWidget* window, bool held) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return;
    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto& saved = SavedHints();
    if (held) {
        if (saved.contains(window))
            return;
        const std::optional<QList<std::uint32_t>> before = ReadCardinals(c, id, motif);
        saved.insert(window, before);
        QList<std::uint32_t> hints = before.value_or(QList<std::uint32_t>{});
        hints.resize(5, 0);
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

QMargins FrameExtents(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const auto asMargins = [](const QList<std::uint32_t>& v) {
        return v.size() < 4 ? QMargins() : QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    };
    if (const auto known = ReadCardinals(c, id, extents))
        return asMargins(*known);

    // Ask only a window manager that says it answers.
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto supported = ReadCardinals(c, RootOf(c), Atom(c, "_NET_SUPPORTED"));
    if (!supported || !supported->contains(request))
        return {};
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, RootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The answer is a property that the window manager writes on the window.
    const QDeadlineTimer deadline(250);
    while (!deadline.hasExpired()) {
        if (const auto answer = ReadCardinals(c, id, extents))
            return asMargins(*answer);
        QThread::msleep(2);
    }
    return {};
}

bool PositionIsFrame(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return true;
    // WM_NORMAL_HINTS: flags first, the window gravity at item 17.
    constexpr std::uint32_t gravityGiven = 1u << 9;
    const auto hints =
        ReadCardinals(c, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_NORMAL_HINTS);
    if (!hints || hints->size() < 18 || !((*hints)[0] & gravityGiven))
        return true; // north-west, the default
    return (*hints)[17] != XCB_GRAVITY_STATIC;
}

std::unique_ptr<QAbstractNativeEventFilter>
WatchWindowsDestroyedByOthers(std::function<void(QWidget*)> gone) {
    if (!Connection())
        return nullptr;
    auto watch = std::make_unique<TDestroyWatch>(std::move(gone));
    qApp->installNativeEventFilter(watch.get());
    return watch;
}

} // namespace WindowManager
