#include "ProgramLook.h"

#include <QApplication>
#include <QStringList>

void UseProgramLook() {
    // A style the user named (-style, QT_STYLE_OVERRIDE) is honoured;
    // otherwise the classic one, whatever the desktop's theme prefers.
    const bool userChoseStyle = qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE") ||
                                QApplication::arguments().contains(QStringLiteral("-style"));
    if (!userChoseStyle)
        QApplication::setStyle(QStringLiteral("Windows"));
}
