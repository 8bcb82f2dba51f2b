/*
 * Follows logind on the system bus for Hold::Asleep and Hold::ScreenLocked. Sleep comes from the
 * manager's PreparingForSleep property and PrepareForSleep signal. For the lock, readState
 * resolves the auto session to its Id, then asks GetSession for its real object path.
 * followSession moves the Lock, Unlock and PropertiesChanged subscriptions to that path and reads
 * LockedHint. Each step waits on the previous reply, so the lock state is known only after three
 * answers.
 */
#include "platform/freedesktop/logindwatch.h"

#include <QDBusObjectPath>

namespace {
const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The session logind finds for its caller; its signals come from the real path.
const QString AutoSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");
} // namespace

LogindWatch::LogindWatch(const QDBusConnection &systemBus, QObject *parent)
    : BusHoldWatch(systemBus, {Service}, QStringLiteral("the session's lock and sleep"), parent)
{
}

void LogindWatch::listen()
{
    bus().connect(Service, ManagerPath, ManagerInterface, QStringLiteral("PrepareForSleep"), this,
                  SLOT(sleepChanged(QDBusMessage)));
}

void LogindWatch::readState()
{
    ask(propertyCall(Service, ManagerPath, ManagerInterface, QStringLiteral("PreparingForSleep")),
        [this](const QVariant &asleep) { set(Hold::Asleep, asleep.toBool()); });
    // The Id is read at the auto path only to look up the session's real path with GetSession,
    // where its signals come from.
    ask(propertyCall(Service, AutoSessionPath, SessionInterface, QStringLiteral("Id")), [this](const QVariant &id) {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface,
                                                           QStringLiteral("GetSession"));
        call << id.toString();
        ask(call, [this](const QVariant &path) { followSession(path.value<QDBusObjectPath>().path()); });
    });
}

void LogindWatch::followSession(const QString &path)
{
    // Subscriptions move only when the path differs; when logind returns with the same session,
    // the existing ones stay and only LockedHint is read again.
    if (path != m_sessionPath) {
        listenToSession(false);
        m_sessionPath = path;
        listenToSession(true);
    }
    ask(propertyCall(Service, m_sessionPath, SessionInterface, QStringLiteral("LockedHint")),
        [this](const QVariant &locked) { set(Hold::ScreenLocked, locked.toBool()); });
}

void LogindWatch::listenToSession(bool on)
{
    // Before the first session is found there is nothing to unsubscribe, which covers the first
    // move from an empty path.
    if (m_sessionPath.isEmpty())
        return;
    QDBusConnection &connection = bus();
    // One lambda serves both directions, so disconnect names exactly the signals and slots that
    // connect named for the old path.
    const auto hook = [&](const QString &interface, const QString &name, const char *slot) {
        return on ? connection.connect(Service, m_sessionPath, interface, name, this, slot)
                  : connection.disconnect(Service, m_sessionPath, interface, name, this, slot);
    };
    hook(SessionInterface, QStringLiteral("Lock"), SLOT(sessionLocked()));
    hook(SessionInterface, QStringLiteral("Unlock"), SLOT(sessionUnlocked()));
    hook(PropertiesInterface, QStringLiteral("PropertiesChanged"), SLOT(sessionChanged(QDBusMessage)));
}

// The signal's boolean is true when going to sleep and false on waking.
void LogindWatch::sleepChanged(const QDBusMessage &message)
{
    set(Hold::Asleep, message.arguments().value(0).toBool());
}

void LogindWatch::sessionLocked()
{
    set(Hold::ScreenLocked, true);
}

void LogindWatch::sessionUnlocked()
{
    set(Hold::ScreenLocked, false);
}

void LogindWatch::sessionChanged(const QDBusMessage &message)
{
    QVariant locked;
    if (!touches(message, SessionInterface, QStringLiteral("LockedHint"), locked))
        return;
    if (locked.isValid())
        set(Hold::ScreenLocked, locked.toBool());
    else
        followSession(m_sessionPath);
}
