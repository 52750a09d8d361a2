#include "desktop/FrameMinimise.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr char Watched[] = "morviskMinimiseWatched";

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void BringBackOrEnd(QWidget* window) {
    // Hidden, a dialog's own loop would end as if it had been answered.
    if (qobject_cast<QDialog*>(window)) {
        window->close();
        return;
    }
    // Qt would ask the new window for the state it keeps on the old one.
    window->windowHandle()->setWindowStates(Qt::WindowNoState);
    window->hide();
    window->show();
}

} // namespace

void UndoMinimiseFromOwnFrame(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!OnWayland() || !handle || handle->property(Watched).toBool())
        return;
    handle->setProperty(Watched, true);
    const QPointer<QWidget> guard = window;
    // Qt's frame sets the state on the window itself: the widget is told of
    // it only if the compositor answers, which for a minimise it never does.
    // Asking the compositor to activate the window does not bring it back
    // either: mutter grants that only during the press, and Qt's frame
    // minimises on the release. The window is shown again once the click
    // has been handled.
    QObject::connect(handle, &QWindow::windowStateChanged, window, [guard](Qt::WindowState s) {
        if (!guard || s != Qt::WindowMinimized)
            return;
        QTimer::singleShot(0, guard, [guard] {
            if (guard && guard->isVisible())
                BringBackOrEnd(guard);
        });
    });
}
