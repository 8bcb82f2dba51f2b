#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

// A sprite strip: frames side by side one pixel apart, the image row on top
// (black where the background shows), one separating row, and the mask row
// below (black where the figure covers, white elsewhere). Pixels outside the
// frames are black above the separating row and white from it downwards, so
// both halves read as "background" wherever they are cut.
QImage buildStrip(const QList<QImage> &frames);

// Everything wrong with a strip's layout; empty when it is sound. With a hit
// box, every pixel of it must be covered by the figure in every frame.
QStringList stripLayoutErrors(const QImage &strip, int frameCount, QSize frameSize,
                              const QRect &hitBox = {});
