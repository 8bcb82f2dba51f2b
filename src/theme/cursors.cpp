/*
 * Paints the gunsight from a text pattern into a transparent 32 x 32 picture and makes cursors of
 * it. The plain cursor puts the hot spot at the sight's centre. The offset cursor widens the
 * picture and moves either the sight or the hot spot, so the sight appears shifted from the
 * pointer.
 */
#include "theme/cursors.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace {

constexpr int kCursorSize = 32;
constexpr int kHotSpot = 7;

// 'X' black, '.' transparent, top row first.
constexpr std::array<const char *, 15> kGunsightRows{
    "......XXX......",
    "......XXX......",
    "..XXXXXXXXXXX..",
    "..XXXXXXXXXXX..",
    "..XX...X...XX..",
    "..XX.......XX..",
    "XXXX.......XXXX",
    "XXXXX.....XXXXX",
    "XXXX.......XXXX",
    "..XX.......XX..",
    "..XX...X...XX..",
    "..XXXXXXXXXXX..",
    "..XXXXXXXXXXX..",
    "......XXX......",
    "......XXX......",
};

} // namespace

QImage gunsightCursorImage()
{
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < int(kGunsightRows.size()); ++y) {
        // Each row is read up to its closing zero, and only 'X' paints, so '.' stays transparent.
        for (int x = 0; kGunsightRows[y][x] != '\0'; ++x) {
            if (kGunsightRows[y][x] == 'X')
                image.setPixel(x, y, 0xFF000000);
        }
    }
    return image;
}

QCursor gunsightCursor()
{
    return QCursor(QPixmap::fromImage(gunsightCursorImage()), kHotSpot, kHotSpot);
}

QCursor gunsightCursor(QPoint offset)
{
    // A zero offset needs no larger picture.
    if (offset.isNull())
        return gunsightCursor();
    // Example: offset (3, -2) gives corner (3, 0) and a 35 x 34 picture. The hot spot is (3, 0) +
    // (7, 7) - (3, -2) = (7, 9). The sight's centre at (10, 7) then lies 3 right of and 2 above
    // it.
    const QPoint corner(qMax(0, offset.x()), qMax(0, offset.y()));
    QImage image(kCursorSize + qAbs(offset.x()), kCursorSize + qAbs(offset.y()), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).drawImage(corner, gunsightCursorImage());
    const QPoint hotSpot = corner + QPoint(kHotSpot, kHotSpot) - offset;
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}
