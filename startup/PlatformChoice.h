#pragma once

// Chooses the display platform before Qt starts: on a Wayland session the
// program runs through XWayland, where it may place its own windows, unless
// the user chose a platform.
void PreferX11OnWayland();
