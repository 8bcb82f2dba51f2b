/*
 * Checks whether a sprite frame shows on screen as expected, by applying the AND-mask and
 * XOR-image rule to captured pixels. In a strip, frame k (counted from 1) begins at x =
 * (k-1)*(width+1); its image fills rows 0 to height-1, and its mask begins at y = height+1.
 * generate builds a strip in this layout, load reads one from a file, and coveredOffset and
 * mismatches both read frame k with the same arithmetic.
 */
#include "latency/sprite.h"

#include <QImageReader>
#include <stdexcept>
#include <string>

SpriteStrip::SpriteStrip(QImage strip, QSize frame)
    : m_strip(strip.convertToFormat(QImage::Format_RGB32)), m_frame(frame)
{
}

SpriteStrip SpriteStrip::load(const QString &path, QSize frame)
{
    QImageReader reader(path); // a ".dib" is a bitmap file: known by its content
    reader.setDecideFormatFromContent(true);
    const QImage strip = reader.read();
    // Needs at least one frame plus its one-pixel gap in width, and image, gap and mask in height.
    if (strip.width() < frame.width() + 1 || strip.height() < 2 * frame.height() + 1)
        throw std::runtime_error("no sprite strip of " + std::to_string(frame.width()) + "x"
                                 + std::to_string(frame.height()) + " frames in " + path.toStdString());
    return SpriteStrip(strip, frame);
}

QPoint SpriteStrip::coveredOffset(int k) const
{
    // For a 16x16 frame, frame 3 starts at x = 2*17 = 34 and its mask at y = 17.
    const int x0 = (k - 1) * (m_frame.width() + 1);
    const int maskTop = m_frame.height() + 1;
    QRect covered;
    for (int y = 0; y < m_frame.height(); ++y)
        for (int x = 0; x < m_frame.width(); ++x)
            if ((m_strip.pixel(x0 + x, maskTop + y) & 0xffffffu) != 0xffffffu)
                covered |= QRect(x, y, 1, 1);
    return covered.topLeft();
}

int SpriteStrip::mismatches(const Pixels &under, const Pixels &screen, QPoint origin, int k) const
{
    const int x0 = (k - 1) * (m_frame.width() + 1);
    const int maskTop = m_frame.height() + 1;
    int wrong = 0;
    for (int y = 0; y < m_frame.height(); ++y) {
        for (int x = 0; x < m_frame.width(); ++x) {
            const QPoint p = origin + QPoint(x, y);
            // Pixels outside either capture are not counted.
            if (!under.rect.contains(p) || !screen.rect.contains(p))
                continue;
            const uint32_t mask = m_strip.pixel(x0 + x, maskTop + y) & 0xffffffu;
            const uint32_t image = m_strip.pixel(x0 + x, y) & 0xffffffu;
            // The expected screen pixel is the background ANDed with the mask, then XORed with the
            // image: a white mask with a black image keeps the background, and a black mask shows
            // the image.
            if (((under.at(p) & mask) ^ image) != screen.at(p))
                ++wrong;
        }
    }
    return wrong;
}

QImage SpriteStrip::generate(int frames, QSize frame)
{
    const int w = frame.width();
    const int h = frame.height();
    QImage strip(frames * (w + 1) + 1, 2 * h + 1, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int k = 1; k <= frames; ++k) {
        const int x0 = (k - 1) * (w + 1);
        const QRgb colour = qRgb(40 + k % 200, 255 - k % 200, (k * 37) % 256);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Each frame's outer ring is a black image over a white mask, so it leaves the
                // desktop unchanged; the inside is the frame colour over a black mask.
                const bool body = x > 0 && x < w - 1 && y > 0 && y < h - 1;
                strip.setPixel(x0 + x, y, body ? colour : qRgb(0, 0, 0));
                strip.setPixel(x0 + x, h + 1 + y, body ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }
    return strip;
}
