/*
 * Draws the fight into a picture the size of the screen and passes each changed rectangle to
 * present, or to presentLater for scrambling; a subclass decides how that reaches the screen. A
 * background comes first, from the desktop or in plain colour; placeEnemy then keeps the pixels
 * under the enemy's place, and each showFrame puts them back before it draws, so frames never pile
 * up.
 */
#include "battlefield/canvasbattlefield.h"

#include "battlefield/raster.h"
#include "battlefield/scramble.h"
#include "platform/desktop.h"

#include <QGuiApplication>
#include <QPalette>

bool CanvasBattlefield::showDesktop(Desktop &desktop)
{
    if (!desktop.grabScreen(m_picture) || m_picture.isNull())
        return false;
    if (m_picture.format() != QImage::Format_RGB32)
        m_picture = std::move(m_picture).convertToFormat(QImage::Format_RGB32);
    // Kept at its device pixels so that it stays sharp on a high-DPI screen.
    const double ratio = double(m_picture.width()) / qMax(m_screen.width(), 1);
    m_picture.setDevicePixelRatio(ratio > 0 ? ratio : 1.0);
    present(QRect(QPoint(0, 0), m_screen));
    return true;
}

void CanvasBattlefield::showPlain()
{
    // A picture kept from an earlier fight may be of another size.
    if (m_picture.size() != m_screen || m_picture.devicePixelRatio() != 1.0)
        m_picture = QImage(m_screen, QImage::Format_RGB32);
    m_picture.fill(QGuiApplication::palette().color(QPalette::Dark));
    present(QRect(QPoint(0, 0), m_screen));
}

void CanvasBattlefield::placeEnemy(const QRect &frame)
{
    m_frame = frame;
    // The pixels are saved from the picture as it is now, so the background must be shown before
    // this call.
    m_saveUnder = saveRect(m_picture, frame);
}

void CanvasBattlefield::showFrame(const QImage &strip, int frame)
{
    // Restored and drawn first, presented once: fast mode never shows the
    // bare background between two frames.
    QRect changed = restoreRect(m_picture, m_frame, m_saveUnder);
    // A frame below 1 only restores the background, which erases the enemy.
    if (frame >= 1) {
        // Frames sit side by side with a one-pixel gap, and their masks lie one row below them:
        // with a width of 40, frame 3 starts at x 82.
        const int x = (frame - 1) * (m_frame.width() + 1);
        const QSize size = m_frame.size();
        changed |= blit(m_picture, m_frame.topLeft(), strip, QRect(QPoint(x, size.height() + 1), size), RasterOp::And);
        changed |= blit(m_picture, m_frame.topLeft(), strip, QRect(QPoint(x, 0), size), RasterOp::Xor);
    }
    if (!changed.isEmpty())
        present(changed);
}

void CanvasBattlefield::holeAt(QPoint corner, const QImage &mask, const QImage &image)
{
    QRect changed = blit(m_picture, corner, mask, mask.rect(), RasterOp::And);
    changed |= blit(m_picture, corner, image, image.rect(), RasterOp::Xor);
    if (!changed.isEmpty())
        present(changed);
}

void CanvasBattlefield::bleed()
{
    const QRect all(QPoint(0, 0), m_screen);
    keepRedOnly(m_picture, all);
    present(all);
}

void CanvasBattlefield::scrambleBlocks(const QVector<QPointF> &corners)
{
    QRect changed;
    // The union of the rectangles is their bounding rectangle, so all the blocks go out in one
    // presentation.
    for (const QPointF &corner : corners)
        changed |= scrambleBlock(m_picture, corner.x(), corner.y(), m_screen.width(), m_screen.height());
    if (!changed.isEmpty())
        presentLater(changed);
}
