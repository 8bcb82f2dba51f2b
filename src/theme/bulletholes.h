#pragma once

#include <QImage>

// The bullet hole, 5 x 5 pixels in black and white (Format_RGB32): the image
// is all black; the mask is black where the hole is.
QImage bulletHoleImage();
QImage bulletHoleMask();
