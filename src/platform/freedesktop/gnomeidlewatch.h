#pragma once

#include "platform/freedesktop/busholdwatch.h"

// GNOME's idle monitor: no input for AwayAfterMs is Hold::Away, until the
// player's next input. The monitor tells both through watches it fires.
class GnomeIdleWatch : public BusHoldWatch
{
    Q_OBJECT
public:
    explicit GnomeIdleWatch(const QDBusConnection &sessionBus, QObject *parent = nullptr);

protected:
    void listen() override;
    void readState() override;
    void serviceGone(const QString &service) override;

private slots:
    void watchFired(const QDBusMessage &message);

private:
    void becameIdle();

    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
};
