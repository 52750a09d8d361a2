#include "startup/SessionBus.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

void KeepDBusFromStartingABus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // D-Bus looks in the runtime folder before it launches a bus of its own.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        struct stat status {};
        const QByteArray socket = QFile::encodeName(runtime + QStringLiteral("/bus"));
        if (stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
            return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}
