/*
 * Follows the Do Not Disturb flag of XFCE's notification daemon as kept in the Xfconf settings
 * store on the session bus. listen() subscribes to the store's change and removal signals,
 * readState() asks for the current value once, and both paths end in set(Hold::DoNotDisturb, ...).
 * The signals come for every channel and property, so isDoNotDisturb() lets through only the
 * daemon's channel and this one property.
 */
#include "platform/freedesktop/xfcenotificationswatch.h"

#include <QDBusVariant>

namespace {
const QString Service = QStringLiteral("org.xfce.Xfconf");
const QString Path = QStringLiteral("/org/xfce/Xfconf");
const QString Channel = QStringLiteral("xfce4-notifyd");
const QString Property = QStringLiteral("/do-not-disturb");
} // namespace

XfceNotificationsWatch::XfceNotificationsWatch(const QDBusConnection &sessionBus, QObject *parent)
    : BusHoldWatch(sessionBus, {Service}, QStringLiteral("Do Not Disturb"), parent)
{
}

void XfceNotificationsWatch::listen()
{
    bus().connect(Service, Path, Service, QStringLiteral("PropertyChanged"), this,
                  SLOT(propertyChanged(QDBusMessage)));
    bus().connect(Service, Path, Service, QStringLiteral("PropertyRemoved"), this,
                  SLOT(propertyRemoved(QDBusMessage)));
}

void XfceNotificationsWatch::readState()
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("GetProperty"));
    call << Channel << Property;
    // An empty or non-boolean answer becomes false through toBool().
    ask(call, [this](const QVariant &on) { set(Hold::DoNotDisturb, on.toBool()); });
}

void XfceNotificationsWatch::propertyChanged(const QDBusMessage &message)
{
    // The signal's arguments are channel, property, then the new value wrapped in a D-Bus variant,
    // which is unwrapped before toBool().
    if (isDoNotDisturb(message))
        set(Hold::DoNotDisturb, message.arguments().value(2).value<QDBusVariant>().variant().toBool());
}

void XfceNotificationsWatch::propertyRemoved(const QDBusMessage &message)
{
    // Removing the property is treated as turning Do Not Disturb off.
    if (isDoNotDisturb(message))
        set(Hold::DoNotDisturb, false);
}

bool XfceNotificationsWatch::isDoNotDisturb(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    return arguments.value(0).toString() == Channel && arguments.value(1).toString() == Property;
}
