#pragma once

#include <QPoint>

#include <optional>

class QWidget;

// What a modal window does to the rest of the program. While one is open
// (a window in ShowModal, a message box), every other visible window of the
// program is blocked beneath the innermost one:
// - nothing in it may be used: the controls ask IsBlocked before they take
//   typing, a press or a screen reader's change;
// - it is held: the window manager is told that it may neither move nor
//   minimise it; a move, full screen, maximising, shading, sticking,
//   "always on top" or "below" or another desktop that it makes all the
//   same is undone at once, frame exact (the program's own moves still
//   count), and a minimised window comes straight back. States it had
//   before it was held stay.
// A window shown modally that the window manager minimises comes back too,
// and gets the focus again if nothing is open above it. One that it shades,
// keeps above or below others or marks as wanting attention stays open: no
// state ends a modal loop. A fixed-size one keeps its size (full screen and
// maximising are taken back). A shown window that
// another client unmaps, or a window of the modal flow that it destroys,
// comes back (a modal one with a close box ends as by it), and "show
// desktop" is turned off again while a modal window is open: the user is
// never left without a window to answer.
namespace Modality {

// Starts watching what other clients do to the program's windows; also
// done by the first modal window.
void WatchWindows();

// A modal window or message box above the widget's window is open.
bool IsBlocked(const QWidget* widget);
bool IsShownModally(const QWidget* window);

// Where a held window stays, whatever the window manager has done to it for
// the moment; nothing for a window that is not held.
std::optional<QPoint> HeldPosition(const QWidget* window);
// The program itself moves a window: a held one now stays there.
void MovedByProgram(const QWidget* window, const QPoint& position);

// Another client destroyed the window's native window. A window that the
// modal flow needs comes back (a modal one with a close box ends as by it).
void LostFromOutside(QWidget* window);

// Gives every held window back the window manager's functions it had, for a
// program that ends with a modal window still open.
void ReleaseHeldWindows();

} // namespace Modality

// Marks a window as shown modally for as long as the scope lives.
class TModalScope {
public:
    explicit TModalScope(QWidget* modal);
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    QWidget* FModal;
};
