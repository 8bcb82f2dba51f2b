// The desktop on Wayland. No program reads the screen, learns where the
// pointer is before it enters one of its windows, moves the pointer, places
// its windows or gives the focus to another one: the screen comes through
// KWin's own screenshot interface where KWin grants it, else through the
// desktop portal, and the rest is left to the game and the compositor.
#include "platform/wayland/waylanddesktop.h"

#include "platform/qtdesktop.h"
#include "platform/screenshotportal.h"
#include "platform/wayland/captureroute.h"
#include "platform/wayland/kwinrequester.h"
#include "platform/wayland/portalrefusal.h"
#include "platform/wayland/portalrequester.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class WaylandDesktop final : public QtDesktop
{
public:
    WaylandDesktop()
        : m_kwinRequester(QDBusConnection::sessionBus()), m_kwin(m_kwinRequester),
          m_requester(QDBusConnection::sessionBus()), m_portal(m_requester, systemPortalRefusalCause),
          m_route(m_kwin, m_portal)
    {
    }

    bool grabScreen(QImage &image) override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return false;
        const qreal ratio = screen->devicePixelRatio();
        const QRect desktop = toDevice(screen->virtualGeometry(), ratio);
        const QRect own = toDevice(screen->geometry(), ratio).translated(-desktop.topLeft());
        return m_route.grab(image, {screen->geometry(), own, desktop.size(), ratio});
    }

    // The portal too: KWin may refuse the first capture.
    void prepareCapture(QImage &) override { m_requester.wakeUp(); }
    bool knowsPointer() const override { return false; }
    bool canMovePointer() const override { return false; }
    bool canPlaceWindows() const override { return false; }
    void setCursorPos(QPoint) override {}
    QString takeCaptureProblem() override { return m_route.takeProblem(); }
    WindowRef foregroundWindow() const override { return {}; }
    bool activateWindow(const WindowRef &) override { return false; }

private:
    DBusKWinRequester m_kwinRequester;
    KWinScreenShot m_kwin;
    DBusScreenshotRequester m_requester;
    ScreenshotPortal m_portal;
    CaptureRoute m_route;
};

} // namespace

Desktop *createWaylandDesktop()
{
    return new WaylandDesktop;
}
