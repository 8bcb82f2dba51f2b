// The desktop on Wayland. No program reads the screen, learns where the
// pointer is before it enters one of its windows, moves the pointer, places
// its windows or gives the focus to another one: the screen comes through the
// desktop portal, and the rest is left to the game and the compositor.
#include "platform/wayland/waylanddesktop.h"

#include "platform/desktopfamily.h"
#include "platform/qtdesktop.h"
#include "platform/screenshotportal.h"
#include "platform/wayland/permissionstore.h"
#include "platform/wayland/portalrequester.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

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
        : m_family(currentDesktopFamily()), m_requester(QDBusConnection::sessionBus()), m_portal(m_requester),
          m_store(QDBusConnection::sessionBus())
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
        return m_portal.grab(image, own, desktop.size(), ratio);
    }

    void prepareCapture(QImage &) override { m_requester.wakeUp(); }
    bool knowsPointer() const override { return false; }
    bool canMovePointer() const override { return false; }
    bool canPlaceWindows() const override { return false; }
    void setCursorPos(QPoint) override {}
    CaptureProblem takeCaptureProblem() override { return explained(m_portal.takeProblem()); }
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
    // A refusal on KDE where the player has no Pictures folder: the KDE
    // portal saves every picture there first, and refuses without it.
    CaptureProblem explained(CaptureProblem problem) const
    {
        if (problem.kind != CaptureProblem::NotAllowed || m_family != DesktopFamily::Kde)
            return problem;
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!pictures.isEmpty() && !QDir(pictures).exists())
            return {CaptureProblem::NoPicturesFolder, QDir::toNativeSeparators(pictures)};
        return problem;
    }

    DesktopFamily m_family;
    ScreenshotPermission m_permission = ScreenshotPermission::Unasked; // once known for good
    DBusScreenshotRequester m_requester;
    ScreenshotPortal m_portal;
    ScreenshotPermissionStore m_store;
};

} // namespace

Desktop *createWaylandDesktop()
{
    return new WaylandDesktop;
}
