#pragma once

// What the program tells the window manager beyond what Qt says for it, and
// what it hears from it: the whole X11 client, one header per concern. Only
// an X11 display is spoken to; elsewhere each call does nothing.
#include "desktop/AllowedActions.h"
#include "desktop/WindowFrame.h"
#include "desktop/WindowStates.h"
#include "desktop/WindowWatches.h"
