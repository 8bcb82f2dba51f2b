#pragma once

#include "platform/freedesktop/busholdwatch.h"

// KDE Plasma's notifications inhibited, by the player's Do Not Disturb or by
// Plasma itself while a full-screen program is in front or the screen is
// shared: Hold::DoNotDisturb.
class KdeNotificationsWatch : public BusHoldWatch
{
    Q_OBJECT
public:
    explicit KdeNotificationsWatch(const QDBusConnection &sessionBus, QObject *parent = nullptr);

protected:
    void listen() override;
    void readState() override;

private slots:
    void propertiesChanged(const QDBusMessage &message);
};
