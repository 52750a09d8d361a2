#pragma once

#include <QIcon>
#include <QImage>

// An icon drawn to the pixel, for the program's own little pictures. On a
// scaled screen Qt would smooth it into a blur; here, at a whole device
// pixel ratio each pixel becomes a square block of pixels, and at a
// fractional one the picture is enlarged to the next whole ratio and
// then reduced once, smoothly, to the size it shows at. Each size is made
// once and kept: a button's picture is drawn again on every repaint.
QIcon PixelIcon(const QImage& normal, const QImage& disabled = QImage());

// The same for a window's icon, offered to the window manager at the
// picture's own size and its whole multiples. Nothing is kept: the platform
// copies each size into the window once, when the window is first shown, and
// kept pictures would hold four copies of the icon, up to 128 x 128, for the
// whole run.
QIcon PixelWindowIcon(const QImage& picture);

// A picture at `size` device pixels, enlarged or reduced as above.
QImage PixelScaled(const QImage& picture, const QSize& size);
