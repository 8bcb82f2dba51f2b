// The desktop on Wayland. No program reads the screen, learns where the
// pointer is before it enters one of its windows, moves the pointer, places
// its windows or gives the focus to another one: the screen comes through the
// desktop portal, and the rest is left to the game and the compositor.
#include "platform/wayland/waylanddesktop.h"

#include "platform/qtdesktop.h"
#include "platform/screenshotportal.h"
#include "platform/wayland/portalrequester.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class WaylandDesktop final : public QtDesktop
{
public:
    WaylandDesktop() : m_requester(QDBusConnection::sessionBus()), m_portal(m_requester) {}

    bool grabScreen(QImage &image) override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return false;
        const qreal ratio = screen->devicePixelRatio();
        const QRect desktop = toDevice(screen->virtualGeometry(), ratio);
        const QRect own = toDevice(screen->geometry(), ratio).translated(-desktop.topLeft());
        return m_portal.grab(image, own, desktop.size(), ratio);
    }

    void prepareCapture(QImage &) override { m_requester.wakeUp(); }
    bool knowsPointer() const override { return false; }
    bool canMovePointer() const override { return false; }
    bool canPlaceWindows() const override { return false; }
    void setCursorPos(QPoint) override {}
    QString takeCaptureProblem() override { return m_portal.takeProblem(); }
    WindowRef foregroundWindow() const override { return {}; }
    bool activateWindow(const WindowRef &) override { return false; }

private:
    DBusScreenshotRequester m_requester;
    ScreenshotPortal m_portal;
};

} // namespace

Desktop *createWaylandDesktop()
{
    return new WaylandDesktop;
}
