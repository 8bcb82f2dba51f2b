#pragma once

#include "platform/wayland/kwinscreenshot.h"

#include <QDBusConnection>

// The screenshot request over D-Bus to KWin's org.kde.KWin.ScreenShot2: the
// write end of a pipe goes with the call, and the pixels are read from its
// read end while the reply is awaited. The wait runs a local event loop that
// takes no user input, at most timeoutMs long for the reply and the pixels.
class DBusKWinRequester final : public KWinScreenShotRequester
{
public:
    explicit DBusKWinRequester(const QDBusConnection &bus, int timeoutMs = 5000);
    KWinAnswer requestArea(const QRect &area) override;

    // Whether a D-Bus error says that KWin will not take screenshots for this
    // program in this run: not authorized, or no KWin on the bus.
    static bool isRefusal(const QString &errorName);

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
};
