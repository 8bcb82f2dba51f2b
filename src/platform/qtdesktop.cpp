#include "platform/qtdesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QRect QtDesktop::screenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QImage QtDesktop::grabScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->geometry().size();
    const QPixmap shot = screen->grabWindow(0, 0, 0, size.width(), size.height());
    return shot.toImage();
}

QPoint QtDesktop::cursorPos() const
{
    return QCursor::pos();
}

void QtDesktop::setCursorPos(QPoint pos)
{
    QCursor::setPos(pos);
}
