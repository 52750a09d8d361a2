#pragma once

class QWidget;

// Which of the window manager's functions a window offers, by the Motif
// hints that window managers still read for it: a window held beneath a
// modal one offers neither moving nor minimising.
namespace WindowManager {

// Takes the move and minimise functions away from a window (held), or gives
// back the ones it had before.
void HoldInPlace(QWidget* window, bool held);

} // namespace WindowManager
