#pragma once

#include <QString>

// The program's title as the desktop shows it: the program file's name
// without its folder, cut at its first dot, with every letter after the first
// in lower case ("/usr/bin/MORVISK.bin" gives "Morvisk").
QString TitleFromProgramPath(const QString& programPath);

// The program file that is running, after links, however it was started;
// `fallback` where the system cannot tell.
QString RunningProgramFile(const QString& fallback);
