#pragma once

#include <QImage>

// The program's own pictures, built into it (resources/*.xpm), so that no
// image plugin is searched for at start-up.

// The program icon: "need for" above a pair of red lips, 32 x 32.
QImage ProgramIcon();
// The "Выход" glyph: the normal and the disabled picture side by side.
QImage ExitGlyph();
