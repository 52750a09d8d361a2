#pragma once

// The windows ask for the classic desktop fonts by name; this makes the faces
// that stand in for them on this machine known to Qt. Call before any window
// is created.
void UseProgramFonts();
