/*
 * Turns Mutter's idle monitor into Hold::Away. readState registers an idle watch for awayAfterMs
 * and asks the current idle time, so a player already away is caught at once. becameIdle sets the
 * hold and registers a user-active watch, whose firing ends it. Both ids are kept to tell
 * WatchFired signals apart.
 */
#include "platform/freedesktop/gnomeidlewatch.h"

namespace {
const QString Service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString Path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString Interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

QDBusMessage monitorCall(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}
} // namespace

GnomeIdleWatch::GnomeIdleWatch(const QDBusConnection &sessionBus, QObject *parent)
    : BusHoldWatch(sessionBus, {Service}, QStringLiteral("the player's absence"), parent)
{
}

void GnomeIdleWatch::listen()
{
    bus().connect(Service, Path, Interface, QStringLiteral("WatchFired"), this, SLOT(watchFired(QDBusMessage)));
}

void GnomeIdleWatch::readState()
{
    // Ids from an earlier monitor would never fire again; clearing them also lets becameIdle add a
    // new user-active watch.
    m_idleWatch = 0;
    m_activeWatch = 0;
    QDBusMessage addIdle = monitorCall(QStringLiteral("AddIdleWatch"));
    addIdle << quint64(awayAfterMs());
    ask(addIdle, [this](const QVariant &id) { m_idleWatch = id.toUInt(); });
    ask(monitorCall(QStringLiteral("GetIdletime")), [this](const QVariant &idleMs) {
        if (idleMs.toULongLong() >= quint64(awayAfterMs()))
            becameIdle();
    });
}

void GnomeIdleWatch::serviceGone(const QString &service)
{
    m_idleWatch = 0;
    m_activeWatch = 0;
    BusHoldWatch::serviceGone(service);
}

void GnomeIdleWatch::watchFired(const QDBusMessage &message)
{
    const uint id = message.arguments().value(0).toUInt();
    // Zero marks a watch not yet registered, so a fired id of zero must not match either field.
    if (id == 0)
        return;
    if (id == m_idleWatch) {
        becameIdle();
    } else if (id == m_activeWatch) {
        // The monitor drops a user-active watch once it has fired.
        m_activeWatch = 0;
        set(Hold::Away, false);
    }
}

void GnomeIdleWatch::becameIdle()
{
    // A registered user-active watch means the hold is already on; this keeps the idle watch and
    // GetIdletime from adding a second one.
    if (m_activeWatch != 0)
        return;
    set(Hold::Away, true);
    ask(monitorCall(QStringLiteral("AddUserActiveWatch")), [this](const QVariant &id) { m_activeWatch = id.toUInt(); });
}
