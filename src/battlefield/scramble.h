#pragma once

#include <QImage>
#include <QRect>

// Block size and downward shift of the scramble on a screen of this size,
// in pixels (nearest integer, a half going to the even neighbour).
struct ScrambleGeometry
{
    int blockWidth;
    int blockHeight;
    int shift;
};
ScrambleGeometry scrambleGeometry(int screenWidth, int screenHeight);

// Copies the block at (x, y) of surface a little lower, clipped to the
// surface. Returns the changed rectangle in logical pixels.
QRect scrambleBlock(QImage &surface, double x, double y, int screenWidth, int screenHeight);
