/*
 * Builds the hold watches for the desktop in use: logind and the screen savers on every desktop,
 * then the desktop's own watches chosen by family. The caller owns the returned watches.
 */
#include "platform/freedesktop/freedesktopholds.h"

#include "platform/freedesktop/gnomebannerswatch.h"
#include "platform/freedesktop/gnomeidlewatch.h"
#include "platform/freedesktop/gnomeinhibitwatch.h"
#include "platform/freedesktop/kdenotificationswatch.h"
#include "platform/freedesktop/logindwatch.h"
#include "platform/freedesktop/screensaverwatch.h"
#include "platform/freedesktop/xfcenotificationswatch.h"

std::vector<std::unique_ptr<HoldWatch>> createFreedesktopHoldWatches(DesktopFamily family)
{
    const QDBusConnection session = QDBusConnection::sessionBus();
    std::vector<std::unique_ptr<HoldWatch>> watches;
    // logind lives on the system bus; every other bus watch here uses the session connection.
    watches.push_back(std::make_unique<LogindWatch>(QDBusConnection::systemBus()));
    watches.push_back(std::make_unique<ScreenSaverWatch>(session));
    if (family == DesktopFamily::Gnome) {
        watches.push_back(std::make_unique<GnomeIdleWatch>(session));
        watches.push_back(std::make_unique<GnomeInhibitWatch>(session));
        watches.push_back(std::make_unique<GnomeBannersWatch>());
    } else if (family == DesktopFamily::Kde) {
        watches.push_back(std::make_unique<KdeNotificationsWatch>(session));
    }
    // XFCE is tested on the environment variable itself, as DesktopFamily has no member for it;
    // the match is case-insensitive and may sit anywhere in the list.
    if (qgetenv("XDG_CURRENT_DESKTOP").toUpper().contains("XFCE"))
        watches.push_back(std::make_unique<XfceNotificationsWatch>(session));
    return watches;
}
