#include "platform/holdwatch.h"

#include "platform/freedesktop/freedesktopholds.h"
#include "platform/wayland/waylandholds.h"
#include "platform/x11/x11holdwatch.h"

#include <QGuiApplication>

// The session's own signals (lock, sleep, the desktop's idle monitor and Do
// Not Disturb) on every desktop, and what the window system tells beside them.
std::vector<std::unique_ptr<HoldWatch>> createHoldWatches(DesktopFamily family)
{
    std::vector<std::unique_ptr<HoldWatch>> watches = createFreedesktopHoldWatches(family);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        for (std::unique_ptr<HoldWatch> &watch : createWaylandHoldWatches(family))
            watches.push_back(std::move(watch));
    } else if (std::unique_ptr<HoldWatch> x11 = createX11HoldWatch()) {
        watches.push_back(std::move(x11));
    }
    return watches;
}
