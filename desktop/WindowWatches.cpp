#include "desktop/WindowWatches.h"

#include "desktop/WindowFrame.h"
#include "desktop/XcbConnection.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace Xcb;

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
                Later(TopLevelWithId(notify->window), Changes.StateChanged);
                if (notify->atom == Extents)
                    Later(TopLevelWithId(notify->window), NoteFrame);
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // The window manager moved or framed a window: where it is now.
            const auto* notify = static_cast<const xcb_configure_notify_event_t*>(message);
            Later(TopLevelWithId(notify->window), NoteFrame);
            break;
        }
        case XCB_MAP_NOTIFY: {
            // Framed and configured before it was mapped, a window that the
            // window manager left where it asked to be has no later move to
            // read its frame by: it is read once it is on screen.
            const auto* notify = static_cast<const xcb_map_notify_event_t*>(message);
            Later(TopLevelWithId(notify->window), NoteFrame);
            break;
        }
        case XCB_EXPOSE: {
            // Drawn on the screen at last: its frame is mapped too, where the
            // window manager maps the frame after the window.
            const auto* expose = static_cast<const xcb_expose_event_t*>(message);
            if (expose->count == 0)
                Later(TopLevelWithId(expose->window), NoteFrame);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* notify = static_cast<const xcb_unmap_notify_event_t*>(message);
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
        const QPointer<QWidget> guard = widget;
        Later([guard, handle] {
            if (guard)
                handle(guard);
        });
    }

    // Reading the frame keeps it for LastFrameOnScreen.
    static void NoteFrame(QWidget* window) { WindowManager::FrameOnScreen(window); }

    WindowManager::TWindowChanges Changes;
    xcb_atom_t State, DesktopOf, Extents, Showing;
    xcb_window_t Root;
};

} // namespace

namespace WindowManager {

std::unique_ptr<QAbstractNativeEventFilter>
WatchWindowsDestroyedByOthers(std::function<void(QWidget*)> gone) {
    if (!Connection())
        return nullptr;
    auto watch = std::make_unique<TDestroyWatch>(std::move(gone));
    qApp->installNativeEventFilter(watch.get());
    return watch;
}

std::unique_ptr<QAbstractNativeEventFilter> WatchWindowChanges(TWindowChanges changes) {
    xcb_connection_t* c = Connection();
    if (!c)
        return nullptr;
    auto watch = std::make_unique<TChangeWatch>(c, std::move(changes));
    qApp->installNativeEventFilter(watch.get());
    return watch;
}

} // namespace WindowManager
