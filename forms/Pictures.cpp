#include "Pictures.h"

// The XPM files are C arrays of text.
#include "exit-glyph.xpm"
#include "morvisk.xpm"

QImage ProgramIcon() {
    return QImage(morvisk_xpm);
}

QImage ExitGlyph() {
    return QImage(exit_glyph_xpm);
}
