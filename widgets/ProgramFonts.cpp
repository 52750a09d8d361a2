#include "ProgramFonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

void UseProgramFonts() {
    // Where a machine lacks the classic fonts, metric-compatible faces with
    // Cyrillic letters stand in.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                QStringLiteral("DejaVu Sans Mono")});
}
