/*
 * Builds and checks the mask-and-image sprite strip. buildStrip puts each frame's colours in the
 * top half on a black background and its mask in the bottom half, white where transparent, with
 * one-pixel separator columns and one separator row between the halves. stripLayoutErrors checks
 * the overall size first, then the separators through checkOutsideFrames, then each frame through
 * checkFrame. It reports at most one fault for the separators and one per frame.
 */
#include "strip.h"

#include <QString>

namespace {

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;

// Only fully transparent source pixels count as background.
bool isBackground(QRgb argb) { return qAlpha(argb) == 0; }

QString where(int frame, int x, int y)
{
    return QStringLiteral("frame %1, pixel (%2, %3)").arg(frame + 1).arg(x).arg(y);
}

bool insideFrame(int x, QSize frameSize)
{
    // With 40-pixel frames every 41st column (40, 81, ...) is a separator, where x % 41 == 40.
    return x % (frameSize.width() + 1) != frameSize.width();
}

void checkFrame(const QImage &strip, int k, QSize fs, const QRect &hitBox, QStringList *errors)
{
    const int left = k * (fs.width() + 1);
    int covered = 0;
    for (int y = 0; y < fs.height(); ++y) {
        for (int x = 0; x < fs.width(); ++x) {
            // Alpha is forced to opaque, so only the colour is compared.
            const QRgb image = strip.pixel(left + x, y) | Black;
            const QRgb mask = strip.pixel(left + x, fs.height() + 1 + y) | Black;
            if (mask != Black && mask != White) {
                errors->append(where(k, x, y) + QStringLiteral(": mask is neither black nor white"));
                return;
            }
            // A background pixel needs a white mask and a black image; a figure pixel needs a
            // black mask and a non-black image.
            if ((mask == White) != (image == Black)) {
                errors->append(where(k, x, y) + QStringLiteral(": image must be black exactly where the mask is white"));
                return;
            }
            if (mask == Black)
                ++covered;
            else if (hitBox.contains(x, y)) {
                errors->append(where(k, x, y) + QStringLiteral(": hit box not covered by the figure"));
                return;
            }
        }
    }
    if (covered == 0)
        errors->append(QStringLiteral("frame %1 is empty").arg(k + 1));
}

void checkOutsideFrames(const QImage &strip, QSize fs, QStringList *errors)
{
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            // Only separator columns, the separator row and the last column reach the test below.
            // The last column falls on x % 41 == 0, which insideFrame counts as inside, so it is
            // named separately. The top half must be black there, the row and the bottom half
            // white.
            if (y != fs.height() && insideFrame(x, fs) && x < strip.width() - 1)
                continue;
            const QRgb want = y < fs.height() ? Black : White;
            if ((strip.pixel(x, y) | Black) != want) {
                errors->append(QStringLiteral("pixel (%1, %2) between the frames must be %3")
                                   .arg(x).arg(y).arg(want == Black ? "black" : "white"));
                return;
            }
        }
    }
}

} // namespace

QImage buildStrip(const QList<QImage> &frames)
{
    // The size comes from the first frame, so frames must not be empty and every frame must have
    // that size.
    const QSize fs = frames.first().size();
    // N frames of w by h give (N*(w+1)+1) by (2h+1): 7 frames of 40 by 70 give 288 by 141. The
    // white fill leaves the separator row and the mask-half separators white.
    QImage strip(int(frames.size()) * (fs.width() + 1) + 1, 2 * fs.height() + 1, QImage::Format_RGB32);
    strip.fill(White);
    for (qsizetype k = 0; k < frames.size(); ++k) {
        const int left = int(k) * (fs.width() + 1);
        for (int y = 0; y < fs.height(); ++y) {
            for (int x = 0; x < fs.width(); ++x) {
                const QRgb argb = frames.at(k).pixel(x, y);
                strip.setPixel(left + x, y, isBackground(argb) ? Black : (argb | Black));
                strip.setPixel(left + x, fs.height() + 1 + y, isBackground(argb) ? White : Black);
            }
        }
    }
    // Separator columns start at x = w and repeat every w + 1; only their top half turns black.
    for (int x = fs.width(); x < strip.width(); x += fs.width() + 1) {
        for (int y = 0; y < fs.height(); ++y)
            strip.setPixel(x, y, Black);
    }
    // The last column lies one past the final frame's pixels, so the loop above does not reach it.
    for (int y = 0; y < fs.height(); ++y)
        strip.setPixel(strip.width() - 1, y, Black);
    return strip;
}

QStringList stripLayoutErrors(const QImage &strip, int frameCount, QSize frameSize, const QRect &hitBox)
{
    // Size is checked first so that the pixel reads in the later checks stay inside the image.
    const QSize want(frameCount * (frameSize.width() + 1) + 1, 2 * frameSize.height() + 1);
    if (strip.size() != want) {
        return {QStringLiteral("strip is %1x%2, expected %3x%4")
                    .arg(strip.width()).arg(strip.height()).arg(want.width()).arg(want.height())};
    }
    QStringList errors;
    checkOutsideFrames(strip, frameSize, &errors);
    for (int k = 0; k < frameCount; ++k)
        checkFrame(strip, k, frameSize, hitBox, &errors);
    return errors;
}
