/*
 * Implements the screen and cursor side of Desktop with Qt's own calls, always on the primary
 * screen, and reports the desktop family through currentDesktopFamily().
 */
#include "platform/qtdesktop.h"

#include "platform/desktopfamily.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QRect QtDesktop::screenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, callers still get a non-empty 1024x768 rectangle at the origin.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

bool QtDesktop::grabScreen(QImage &image)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QSize size = screen->geometry().size();
    // Window 0 with the screen's logical size grabs the whole screen.
    const QImage shot = screen->grabWindow(0, 0, 0, size.width(), size.height()).toImage();
    if (shot.isNull())
        return false;
    image = shot.convertToFormat(QImage::Format_RGB32);
    return true;
}

QPoint QtDesktop::cursorPos() const
{
    return QCursor::pos();
}

void QtDesktop::setCursorPos(QPoint pos)
{
    QCursor::setPos(pos);
}

QRect QtDesktop::toDevice(const QRect &logical, qreal ratio)
{
    // Each value is scaled and rounded on its own, e.g. x 10 and width 15 at ratio 1.5 give 15 and
    // 23, since 22.5 rounds up.
    return {QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

DesktopFamily QtDesktop::family() const
{
    return currentDesktopFamily();
}
