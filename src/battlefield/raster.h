#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// The raster operations of the battlefield, on images in logical pixels.
enum class RasterOp {
    Copy, // the source replaces the destination
    And,  // destination AND source: black cuts, white keeps
    Xor,  // destination XOR source: black keeps
};

// Copies srcRect of src to dstPos of dst with op. Parts of srcRect outside src,
// and parts of the target outside dst, are left out, so a frame beyond a strip
// draws nothing. Returns the rectangle of dst that changed (logical pixels).
QRect blit(QImage &dst, QPoint dstPos, const QImage &src, const QRect &srcRect, RasterOp op);

// Keeps only the red component of every pixel of dst inside rect.
void keepRedOnly(QImage &dst, const QRect &rect);

// The save-under: a copy of rect (logical pixels) of src at src's own device
// pixels, and its restoration to the same place.
QImage saveRect(const QImage &src, const QRect &rect);
QRect restoreRect(QImage &dst, const QRect &rect, const QImage &saved);
