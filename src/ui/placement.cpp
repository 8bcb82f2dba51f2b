#include "ui/placement.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint placeNear(const QRect &mainFrame, const QSize &dialogFrame, const QSize &screen)
{
    int left = mainFrame.left() + twipsToPixelsX(330);
    int top = mainFrame.top() + twipsToPixelsY(330);
    if (top + dialogFrame.height() > screen.height())
        top = screen.height() - dialogFrame.height();
    if (left + dialogFrame.width() > screen.width())
        left = screen.width() - dialogFrame.width();
    return {left, top};
}

void placeNearMainWindow(QWidget *dialog, const QWidget *mainWindow)
{
    if (!dialog || !mainWindow)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    QSize outer = dialog->frameGeometry().size();
    if (!dialog->testAttribute(Qt::WA_WState_Created) || !dialog->isVisible()) {
        // The window manager adds the frame only once the dialog is shown:
        // expect one like the main window's.
        const QRect mainFrame = mainWindow->frameGeometry();
        const QRect mainClient = mainWindow->geometry();
        outer += mainFrame.size() - mainClient.size();
    }
    dialog->move(placeNear(mainWindow->frameGeometry(), outer, screenSize));
}
