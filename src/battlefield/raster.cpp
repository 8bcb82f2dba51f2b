/*
 * Raster operations on images with 32-bit pixels that may carry a device pixel ratio. blit clips a
 * source rectangle to both images and combines pixels with Copy, And or Xor, stretching each
 * logical pixel over its device pixels when the ratio is not 1. keepRedOnly masks the pixels of a
 * rectangle. saveRect and restoreRect copy a rectangle out at device resolution and put it back.
 * Callers pass logical coordinates, the functions convert them through the ratio, and every pixel
 * loop reads scanlines as 32-bit words.
 */
#include "battlefield/raster.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 Opaque = 0xff000000u;

// Every result gets full alpha, so a pixel never turns transparent. For example, And with a white
// source keeps the destination and with black gives opaque black, and Xor with a black source
// keeps the destination's colour bits.
inline quint32 combine(quint32 d, quint32 s, RasterOp op)
{
    switch (op) {
    case RasterOp::Copy:
        return s | Opaque;
    case RasterOp::And:
        return (d & s) | Opaque;
    case RasterOp::Xor:
        return (d ^ s) | Opaque;
    }
    // Reached only for a value outside the enum; the destination is left unchanged.
    return d;
}

// The part of srcRect that lies in src, moved together with the target.
bool clipSource(const QImage &src, QRect *srcRect, QPoint *dstPos)
{
    // Example: srcRect (-2,0 10x4) on an 8x4 source becomes (0,0 8x4), and dstPos moves right by
    // 2, so each pixel still lands where it would have without the clip.
    const QRect inside = srcRect->intersected(src.rect());
    if (inside.isEmpty())
        return false;
    *dstPos += inside.topLeft() - srcRect->topLeft();
    *srcRect = inside;
    return true;
}

} // namespace

QRect blit(QImage &dst, QPoint dstPos, const QImage &src, const QRect &srcRect, RasterOp op)
{
    QRect from = srcRect;
    // A null image, or a source rectangle wholly outside src, changes nothing and returns an empty
    // rectangle.
    if (dst.isNull() || src.isNull() || !clipSource(src, &from, &dstPos))
        return {};
    const double ratio = dst.devicePixelRatio();
    // The destination's size in logical pixels: a 2000x1200 image at ratio 2 gives 1000x600.
    const QSize logical = (QSizeF(dst.size()) / ratio).toSize();
    const QRect target = QRect(dstPos, from.size()).intersected(QRect(QPoint(0, 0), logical));
    if (target.isEmpty())
        return {};
    // The source pixel for the target's top-left corner, moved by however much the destination
    // clip cut off at the left or the top.
    const QPoint srcOrigin = from.topLeft() + (target.topLeft() - dstPos);

    // At ratio 1 a logical pixel is one device pixel, so the rows are combined directly.
    if (ratio == 1.0) {
        for (int y = 0; y < target.height(); ++y) {
            auto *d = reinterpret_cast<quint32 *>(dst.scanLine(target.top() + y)) + target.left();
            const auto *s = reinterpret_cast<const quint32 *>(src.constScanLine(srcOrigin.y() + y)) + srcOrigin.x();
            for (int x = 0; x < target.width(); ++x)
                d[x] = combine(d[x], s[x], op);
        }
        return target;
    }

    // A high-DPI surface: every logical pixel covers ratio x ratio device pixels.
    const QRect device(int(std::floor(target.left() * ratio)), int(std::floor(target.top() * ratio)),
                       int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio)));
    const QRect clipped = device.intersected(dst.rect());
    // The source column of each device column, worked out once and not per
    // pixel: a division per pixel made a tick ten times slower.
    QVarLengthArray<int, 512> sourceX(clipped.width());
    for (int i = 0; i < clipped.width(); ++i)
        sourceX[i] = srcOrigin.x() + qMin(int((clipped.left() + i - device.left()) / ratio), target.width() - 1);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const int sy = srcOrigin.y() + qMin(int((y - device.top()) / ratio), target.height() - 1);
        auto *d = reinterpret_cast<quint32 *>(dst.scanLine(y)) + clipped.left();
        const auto *s = reinterpret_cast<const quint32 *>(src.constScanLine(sy));
        for (int i = 0; i < clipped.width(); ++i)
            d[i] = combine(d[i], s[sourceX[i]], op);
    }
    // The changed rectangle is reported in logical pixels even on a high-DPI image.
    return target;
}

void keepRedOnly(QImage &dst, const QRect &rect)
{
    const double ratio = dst.devicePixelRatio();
    const QRect device = QRect(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
                               (QSizeF(rect.size()) * ratio).toSize())
                             .intersected(dst.rect());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto *d = reinterpret_cast<quint32 *>(dst.scanLine(y)) + device.left();
        for (int x = 0; x < device.width(); ++x)
            d[x] &= 0xffff0000u;
    }
}

namespace {
QRect deviceRect(const QImage &image, const QRect &rect)
{
    const double ratio = image.devicePixelRatio();
    // The origin is floored and the size ceiled, the same rounding blit uses. Example at ratio
    // 1.25: (3,3 5x5) becomes (3,3 7x7).
    return {int(std::floor(rect.left() * ratio)), int(std::floor(rect.top() * ratio)),
            int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio))};
}
} // namespace

QImage saveRect(const QImage &src, const QRect &rect)
{
    QImage saved = src.copy(deviceRect(src, rect));
    saved.setDevicePixelRatio(src.devicePixelRatio());
    return saved;
}

QRect restoreRect(QImage &dst, const QRect &rect, const QImage &saved)
{
    const QRect device = deviceRect(dst, rect);
    // Restores only what lies inside both dst and the saved copy's size.
    const QRect target = device.intersected(dst.rect()).intersected(QRect(device.topLeft(), saved.size()));
    // A saved copy in another pixel format restores nothing and returns an empty rectangle.
    if (target.isEmpty() || saved.format() != dst.format())
        return {};
    // The column offset into each saved row when dst cut off the target's left side.
    const int sx = target.left() - device.left();
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto *s = reinterpret_cast<const quint32 *>(saved.constScanLine(y - device.top())) + sx;
        auto *d = reinterpret_cast<quint32 *>(dst.scanLine(y)) + target.left();
        std::copy(s, s + target.width(), d);
    }
    return rect;
}
