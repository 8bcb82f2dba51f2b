/*
 * Builds the bullet hole's 5 x 5 picture pair: the image is plain black, and the mask is drawn
 * pixel by pixel from a row pattern.
 */
#include "theme/bulletholes.h"

#include <array>

namespace {

constexpr int kSize = 5;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// 'B' black, 'W' white, top row first.
constexpr std::array<const char *, kSize> kMaskRows{
    "WWWBW",
    "WBBBB",
    "WBBBW",
    "BBBBB",
    "WBWWB",
};

} // namespace

QImage bulletHoleImage()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kBlack);
    return image;
}

QImage bulletHoleMask()
{
    QImage mask(kSize, kSize, QImage::Format_RGB32);
    // kMaskRows[y][x] takes the row first, so the pattern's top row becomes y = 0; any letter but
    // 'B' gives white.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            mask.setPixel(x, y, kMaskRows[y][x] == 'B' ? kBlack : kWhite);
    }
    return mask;
}
