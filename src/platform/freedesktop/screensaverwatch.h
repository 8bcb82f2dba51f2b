#pragma once

#include "platform/freedesktop/busholdwatch.h"

#include <array>

// The screen savers on the session bus, the desktops' common one (at both of
// its paths) and GNOME's: any of them active is Hold::ScreenLocked.
class ScreenSaverWatch : public BusHoldWatch
{
    Q_OBJECT
public:
    explicit ScreenSaverWatch(const QDBusConnection &sessionBus, QObject *parent = nullptr);

protected:
    void listen() override;
    void readState() override;
    void serviceGone(const QString &service) override;

private slots:
    void activeChanged(const QDBusMessage &message);

private:
    void setActive(std::size_t source, bool active);

    std::array<bool, 3> m_active{};
};
