/*
 * Sets QT_QPA_PLATFORM to xcb when the environment shows both Wayland and an X display, otherwise
 * changing nothing.
 */
#include "startup/PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

void PreferX11OnWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
