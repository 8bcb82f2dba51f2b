// The desktop on Wayland. No program reads the screen, learns where the
// pointer is before it enters one of its windows, moves the pointer, places
// its windows or gives the focus to another one: the screen comes through
// KWin's own screenshot interface where KWin grants it, else through the
// desktop portal, and the rest is left to the game and the compositor.
#include "platform/wayland/waylanddesktop.h"

#include "platform/desktopfamily.h"
#include "platform/qtdesktop.h"
#include "platform/screenshotportal.h"
#include "platform/wayland/captureroute.h"
#include "platform/wayland/kwinrequester.h"
#include "platform/wayland/permissionstore.h"
#include "platform/wayland/portalrefusal.h"
#include "platform/wayland/portalrequester.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Where the portal asks the player before the first screenshot, and keeps
// the answer.
bool keepsScreenshotPermission(DesktopFamily family)
{
    return family == DesktopFamily::Gnome;
}

class WaylandDesktop final : public QtDesktop
{
public:
    WaylandDesktop()
        : m_family(currentDesktopFamily()), m_kwinRequester(QDBusConnection::sessionBus()), m_kwin(m_kwinRequester),
          m_requester(QDBusConnection::sessionBus()), m_portal(m_requester),
          m_route(m_kwin, m_portal, m_family == DesktopFamily::Kde), m_store(QDBusConnection::sessionBus())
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
    // sway gives no keyboard to a window that opens while one is full
    // screen; mutter puts a Wayland program's dialog in a corner.
    bool placesDialogsOverFullScreen() const override { return false; }
    void setCursorPos(QPoint) override {}
    CaptureProblem takeCaptureProblem() override { return explainRefusal(m_route.takeProblem(), m_family); }
    DesktopFamily family() const override { return m_family; }
    WindowRef foregroundWindow() const override { return {}; }
    bool activateWindow(const WindowRef &) override { return false; }

    ScreenshotPermission screenshotPermission() override
    {
        if (!keepsScreenshotPermission(m_family))
            return ScreenshotPermission::NotNeeded;
        if (m_permission != ScreenshotPermission::Unasked)
            return m_permission;
        switch (m_store.lookup()) {
        case ScreenshotPermissionStore::Answer::Yes:
            return m_permission = ScreenshotPermission::Granted;
        case ScreenshotPermissionStore::Answer::No:
            return m_permission = ScreenshotPermission::Denied;
        case ScreenshotPermissionStore::Answer::None:
            return ScreenshotPermission::Unasked;
        case ScreenshotPermissionStore::Answer::Unreachable:
            break;
        }
        return m_permission = ScreenshotPermission::NotNeeded;
    }

    ScreenshotPermission askScreenshotPermission() override
    {
        m_portal.ask();
        m_permission = ScreenshotPermission::Unasked;
        return screenshotPermission();
    }

    bool forgetScreenshotRefusal() override
    {
        m_permission = ScreenshotPermission::Unasked;
        return m_store.forgetRefusal();
    }

private:
    DesktopFamily m_family;
    ScreenshotPermission m_permission = ScreenshotPermission::Unasked; // once known for good
    DBusKWinRequester m_kwinRequester;
    KWinScreenShot m_kwin;
    DBusScreenshotRequester m_requester;
    ScreenshotPortal m_portal;
    CaptureRoute m_route;
    ScreenshotPermissionStore m_store;
};

} // namespace

Desktop *createWaylandDesktop()
{
    return new WaylandDesktop;
}
