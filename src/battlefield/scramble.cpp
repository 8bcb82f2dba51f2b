// The screen scramble after the player's death: blocks of the picture slide
// down, again and again, until the player leaves the battlefield.
#include "battlefield/scramble.h"

#include "settings/settingvalues.h"

#include <algorithm>
#include <cmath>

namespace {
int nearest(double v)
{
    return int(roundHalfEven(v));
}
} // namespace

ScrambleGeometry scrambleGeometry(int screenWidth, int screenHeight)
{
    return {nearest(screenWidth / 15.0), nearest(screenHeight / 15.0),
            nearest(screenHeight / 150.0)};
}

QRect scrambleBlock(QImage &surface, double x, double y, int screenWidth, int screenHeight)
{
    const double ratio = surface.devicePixelRatio();
    const QRect src(nearest(x * ratio), nearest(y * ratio), nearest(screenWidth / 15.0 * ratio),
                    nearest(screenHeight / 15.0 * ratio));
    const int shift = nearest(screenHeight / 150.0 * ratio);
    const QRect area = surface.rect();
    const QRect from = src.intersected(area);
    const QRect to = from.translated(0, shift).intersected(area);
    if (to.isEmpty())
        return {};
    // The target lies below the source: copy bottom rows first so that the
    // overlap reads rows not yet written.
    for (int y = to.bottom(); y >= to.top(); --y) {
        const auto *s = reinterpret_cast<const quint32 *>(surface.constScanLine(y - shift)) + to.left();
        auto *d = reinterpret_cast<quint32 *>(surface.scanLine(y)) + to.left();
        std::copy(s, s + to.width(), d);
    }
    return QRectF(to.x() / ratio, to.y() / ratio, to.width() / ratio, to.height() / ratio).toAlignedRect();
}
