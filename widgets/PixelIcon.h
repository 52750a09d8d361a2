#pragma once

#include <QIcon>
#include <QImage>

// An icon drawn to the pixel, for the program's own little pictures. On a
// scaled screen Qt would smooth it into a blur; here, at a whole device
// pixel ratio each pixel becomes a square block of pixels, and at a
// fractional one the picture is enlarged to the next whole ratio and
// then reduced once, smoothly, to the size it shows at. Each size is made
// once and kept.
QIcon PixelIcon(const QImage& normal, const QImage& disabled = QImage());

// A picture at `size` device pixels, enlarged or reduced as above.
QImage PixelScaled(const QImage& picture, const QSize& size);
