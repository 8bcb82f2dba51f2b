/*
 * Reports the notification server's Inhibited property as Hold::DoNotDisturb: read at start and
 * when the service returns, then followed through PropertiesChanged.
 */
#include "platform/freedesktop/kdenotificationswatch.h"

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Inhibited = QStringLiteral("Inhibited");
} // namespace

KdeNotificationsWatch::KdeNotificationsWatch(const QDBusConnection &sessionBus, QObject *parent)
    : BusHoldWatch(sessionBus, {Service}, QStringLiteral("Do Not Disturb"), parent)
{
}

void KdeNotificationsWatch::listen()
{
    bus().connect(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  this, SLOT(propertiesChanged(QDBusMessage)));
}

void KdeNotificationsWatch::readState()
{
    // The property sits on an interface named like the service, so Service serves as both bus name
    // and interface.
    ask(propertyCall(Service, Path, Service, Inhibited),
        [this](const QVariant &inhibited) { set(Hold::DoNotDisturb, inhibited.toBool()); });
}

void KdeNotificationsWatch::propertiesChanged(const QDBusMessage &message)
{
    QVariant inhibited;
    if (!touches(message, Service, Inhibited, inhibited))
        return;
    // An invalidated property carries no value, so it is read again and the asynchronous answer
    // sets the hold.
    if (inhibited.isValid())
        set(Hold::DoNotDisturb, inhibited.toBool());
    else
        readState();
}
