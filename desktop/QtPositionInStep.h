#pragma once

#include <QRect>

class QWidget;

// Qt learns where a top-level window is from the ConfigureNotify events the
// window manager sends when it moves the frame. IceWM sends none when it
// moves a frame at the program's request, so Qt keeps the place where it
// first saw the window, and everything worked out from it (mapToGlobal, the
// positions screen readers are told) is off by as much. Where the X server
// has the window's client area (`client`, in device pixels) elsewhere than
// Qt believes, the program tells Qt as the window manager should have: with
// the synthetic ConfigureNotify the window-manager conventions (ICCCM)
// describe. A window whose size Qt has not caught up with yet is left alone.
void KeepQtPositionInStep(const QWidget* window, const QRect& client);
