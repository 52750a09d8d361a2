#pragma once

class QWidget;

// On Qt's Wayland platform, where the compositor leaves the frame to the
// client (mutter, weston), Qt draws one with a minimise button whatever the
// window's flags, and none of the program's windows has one in its design.
// The shell protocol has no request that brings a minimised window back, so
// on a desktop without a task bar the window would be gone for good. Such a
// minimise is undone by showing the window again, as a new window, which a
// compositor never maps minimised. A dialog running its own loop (a message
// box), which hiding would end, ends as by its close box instead, as one
// that another client takes away does on X11. Called each time the window
// is shown; nothing is done on other platforms.
void UndoMinimiseFromOwnFrame(QWidget* window);
