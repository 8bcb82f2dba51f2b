#include "platform/wayland/waylandholds.h"

#include "platform/wayland/lockerwatch.h"
#include "platform/wayland/swayholdwatch.h"
#include "platform/wayland/waylandidlewatch.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

bool onSway()
{
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':');
    return desktops.contains("sway");
}

} // namespace

std::vector<std::unique_ptr<HoldWatch>> createWaylandHoldWatches(DesktopFamily family)
{
    std::vector<std::unique_ptr<HoldWatch>> watches;
    // GNOME offers no idle protocol; its idle monitor on the bus is watched instead.
    if (QGuiApplication::platformName().startsWith(u"wayland") && family != DesktopFamily::Gnome)
        watches.push_back(std::make_unique<WaylandIdleWatch>(awayAfterMs()));
    // GNOME's and KDE's own lock screens are told on the session bus.
    if (family == DesktopFamily::Other)
        watches.push_back(std::make_unique<LockerWatch>());
    const QString swaySocket = qEnvironmentVariable("SWAYSOCK");
    if (!swaySocket.isEmpty())
        watches.push_back(std::make_unique<SwayHoldWatch>(swaySocket));
    else if (onSway())
        QTextStream(stderr) << "trigoza: sway's IPC socket is not known (SWAYSOCK is not set): "
                               "a full-screen program in front is not noticed\n";
    return watches;
}
