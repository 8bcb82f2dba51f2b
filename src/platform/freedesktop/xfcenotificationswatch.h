#pragma once

#include "platform/freedesktop/busholdwatch.h"

// XFCE's notification daemon set to Do Not Disturb, as its settings store
// keeps it: Hold::DoNotDisturb.
class XfceNotificationsWatch : public BusHoldWatch
{
    Q_OBJECT
public:
    explicit XfceNotificationsWatch(const QDBusConnection &sessionBus, QObject *parent = nullptr);

protected:
    void listen() override;
    void readState() override;

private slots:
    void propertyChanged(const QDBusMessage &message);
    void propertyRemoved(const QDBusMessage &message);

private:
    static bool isDoNotDisturb(const QDBusMessage &message);
};
