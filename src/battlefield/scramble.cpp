// The screen scramble after the player's death: blocks of the picture slide
// down, again and again, until the player leaves the battlefield.
#include "battlefield/scramble.h"

#include "fight/fight.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {
// The nearest integer, a half going to the even neighbour.
int roundHalfEven(double v)
{
    return int(std::nearbyint(v));
}
} // namespace

ScrambleGeometry scrambleGeometry(int screenWidth, int screenHeight)
{
    return {roundHalfEven(screenWidth / 15.0), roundHalfEven(screenHeight / 15.0),
            roundHalfEven(screenHeight / 150.0)};
}

QRect scrambleBlock(QImage &surface, double x, double y, int screenWidth, int screenHeight)
{
    const double ratio = surface.devicePixelRatio();
    const QRect src(roundHalfEven(x * ratio), roundHalfEven(y * ratio), roundHalfEven(screenWidth / 15.0 * ratio),
                    roundHalfEven(screenHeight / 15.0 * ratio));
    const int shift = roundHalfEven(screenHeight / 150.0 * ratio);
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

void Fight::scrambleTick()
{
    if (!m_battlefield)
        return;
    QImage &surface = m_battlefield->surface();
    const int w = m_state.ScreenWidthPx;
    const int h = m_state.ScreenHeightPx;
    QRect changed;
    for (int i = 0; i < 100; ++i) {
        const double x = w * double(m_services.random.next());
        const double y = h * double(m_services.random.next());
        changed |= scrambleBlock(surface, x, y, w, h);
    }
    m_battlefield->changedLater(changed);
}
