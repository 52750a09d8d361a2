#pragma once

#include <QString>
#include <QStringList>

// The windows ask for the classic desktop fonts by name ("MS Sans Serif",
// "Courier New"), which few machines have.

// The family this machine draws for a designed one: the designed family if
// it is installed, else the first installed face of those that stand in for
// it, else the designed name unchanged.
QString InstalledFamily(const QString& designed);
QStringList InstalledFamilies(const QStringList& designed);

// Sets up the program's fonts; call before any window is created:
// - every font a widget is given names installed families only, so Qt never
//   has to search the machine's fonts for one it lacks;
// - everything without a designed font (message boxes, menus, tooltips) uses
//   the windows' font.
void UseProgramFonts();
