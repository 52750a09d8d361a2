#pragma once

#include <QRect>

class QWidget;

// Moves a top-level window so that its frame is centred on `area`, a
// monitor's geometry; an empty area leaves it where it is. Before the
// window's first showing the frame is asked of the window manager; where it
// does not answer, the frame is put right as soon as it is mapped.
void MoveToScreenCentre(QWidget* window, const QRect& area);
