#pragma once

#include <QPalette>

// The program's own look and language, the same on every desktop: the layouts
// are fixed to the pixel and drawn for the classic style and its light
// colours, and every text is Russian. Call once Qt runs, before any window is
// created.
void UseProgramLook();

// The classic light colours: grey button faces, white fields, black text,
// navy selection. Every role of every colour group is set, so nothing of a
// desktop's colour scheme shows through.
QPalette ProgramPalette();
