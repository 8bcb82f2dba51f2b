/*
 * Converts between twips and pixels, separately per axis, using the primary screen's logical DPI.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
double logicalDpi(bool horizontal)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    // With no screen or a non-positive DPI, 96 is used, which gives 1440 / 96 = 15 twips per
    // pixel.
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

double twipsPerPixelX() { return 1440.0 / logicalDpi(true); }
double twipsPerPixelY() { return 1440.0 / logicalDpi(false); }
// lround rounds halves away from zero, so 337.5 twips at 15 per pixel (22.5) become 23 pixels.
int twipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }
double pixelsToTwipsX(int px) { return px * twipsPerPixelX(); }
double pixelsToTwipsY(int px) { return px * twipsPerPixelY(); }

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}
