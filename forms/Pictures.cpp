#include "forms/Pictures.h"

// The XPM files are C arrays of text.
#include "resources/exit-glyph.xpm"
#include "resources/morvisk.xpm"

QImage ProgramIcon() {
    return QImage(morvisk_xpm);
}

QImage ExitGlyph() {
    return QImage(exit_glyph_xpm);
}
