#include "ScreenPlacement.h"

#include "WindowManagerHints.h"

#include <QMargins>
#include <QPoint>
#include <QWidget>

void MoveToScreenCentre(QWidget* window, const QRect& area) {
    if (area.isEmpty())
        return;
    QRect frame = window->frameGeometry();
    QPoint clientOffset; // from where the position asked for to the client area
    // Until the window manager has framed the window once, Qt knows no frame
    // and asks for the position as it is given.
    if (frame == window->geometry()) {
        const QMargins extents = WindowManager::FrameExtents(window);
        frame = frame.marginsAdded(extents);
        if (!WindowManager::PositionIsFrame(window))
            clientOffset = QPoint(extents.left(), extents.top());
    }
    window->move(QPoint(area.left() + (area.width() - frame.width()) / 2,
                        area.top() + (area.height() - frame.height()) / 2) +
                 clientOffset);
}
