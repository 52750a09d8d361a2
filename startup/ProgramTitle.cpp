/*
 * Derives the title from a path by string work alone, and finds the running file's path through
 * procfs.
 */
#include "startup/ProgramTitle.h"

#include <QFileInfo>

QString TitleFromProgramPath(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    // A name that begins with its dot is already empty here.
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString RunningProgramFile(const QString& fallback) {
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return running.isEmpty() ? fallback : running;
}
