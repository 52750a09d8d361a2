#pragma once

// The program's own look, the same on every desktop: the layouts are fixed to
// the pixel and drawn for the classic style. Call once Qt runs, before any
// window is created.
void UseProgramLook();
