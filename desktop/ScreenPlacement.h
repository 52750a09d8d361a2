#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Moves a top-level window so that its frame is centred on `area`, a
// monitor's geometry; an empty area leaves it where it is. Before the
// window's first showing the frame is asked of the window manager; where it
// does not answer, the frame is put right as soon as it is mapped.
void MoveToScreenCentre(QWidget* window, const QRect& area);

// Puts a window's frame, as soon as it is mapped and framed, with its
// top-left corner exactly at `at`: where Qt's own move, which rounds the
// frame's widths apart from the client area, lands a pixel off on a scaled
// screen.
void PutFrameOnceFramed(QWidget* window, const QPoint& at);
