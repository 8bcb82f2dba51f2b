#include "ui/placement.h"

#include "ui/twips.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

QMargins frameMarginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QRect availableArea(const QWidget *window, const QRect &frame)
{
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The windows that open with a frame of the window manager's: the main
// window, dialogs and boxes; not popups, nor the battlefield.
bool keptOnScreen(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !window->windowFlags().testFlag(Qt::FramelessWindowHint)
           && !(window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
}

// Fits each window as it opens. A window's QWindow is told that it is shown
// after the widget has settled its size (a message box sizes itself in its
// own show event) and a dialog has been placed over its parent, and before
// the window system shows it. The frame is guessed then; once the window is
// on the screen, with the frame it really has, it is fitted once more.
class ScreenKeeper final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool shown = event->type() == QEvent::Show && !event->spontaneous();
        if ((!shown && event->type() != QEvent::Expose) || !watched->isWindowType())
            return false;
        auto *handle = static_cast<QWindow *>(watched);
        QWidget *window = QWidget::find(handle->winId());
        if (!window || !window->isWindow() || !keptOnScreen(window))
            return false;
        if (shown) {
            fitOnScreen(window);
            m_unframed.append(handle);
        } else if (m_unframed.removeAll(handle) > 0 && !frameMarginsOf(window).isNull()) {
            fitOnScreen(window);
        }
        m_unframed.removeAll(nullptr);
        return false;
    }

private:
    QList<QPointer<QWindow>> m_unframed; // shown, not yet exposed
};

} // namespace

QPoint placeNear(const QRect &mainFrame, const QSize &dialogFrame, const QRect &area)
{
    const QPoint near = mainFrame.topLeft() + QPoint(twipsToPixelsX(330), twipsToPixelsY(330));
    return fitInside(QRect(near, dialogFrame), dialogFrame, area).topLeft();
}

void placeNearMainWindow(QWidget *dialog, const QWidget *mainWindow)
{
    if (!dialog || !mainWindow)
        return;
    const QRect mainFrame = mainWindow->frameGeometry();
    const QSize outer = dialog->size().grownBy(expectedFrameMargins(dialog));
    dialog->move(placeNear(mainFrame, outer, availableArea(mainWindow, mainFrame)));
}

QRect fitInside(const QRect &frame, const QSize &minimum, const QRect &area)
{
    const int width = std::min(frame.width(), std::max(area.width(), minimum.width()));
    const int height = std::min(frame.height(), std::max(area.height(), minimum.height()));
    QRect fitted(frame.topLeft(), QSize(width, height));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

QMargins expectedFrameMargins(const QWidget *window)
{
    const QMargins own = frameMarginsOf(window);
    if (!own.isNull())
        return own;
    QMargins largest;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !keptOnScreen(other))
            continue;
        const QMargins m = frameMarginsOf(other);
        largest = QMargins(std::max(largest.left(), m.left()), std::max(largest.top(), m.top()),
                           std::max(largest.right(), m.right()), std::max(largest.bottom(), m.bottom()));
    }
    return largest;
}

void fitOnScreen(QWidget *window)
{
    const QMargins margins = expectedFrameMargins(window);
    // The frame's top-left corner: a window's position includes its frame.
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(margins);
    const QRect fitted = fitInside(frame, minimum, availableArea(window, frame));
    const QSize client = fitted.size().shrunkBy(margins);
    if (client != window->size())
        window->resize(client);
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

void keepWindowsOnScreen(QApplication &app)
{
    app.installEventFilter(new ScreenKeeper(&app));
}
