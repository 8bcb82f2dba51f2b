/*
 * Runs the part every D-Bus hold watch shares. start checks the connection and hooks a service
 * watcher: registration re-reads the state and unregistration ends holds. It then lets the
 * subclass subscribe and reads the state once. Subclasses report through set, which keeps the
 * current holds in m_holding and passes only real changes to tell. Their queries go through ask,
 * which sends without waiting and hands the unwrapped first reply value to a callback;
 * propertyCall and touches build and parse the standard Properties messages.
 */
#include "platform/freedesktop/busholdwatch.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTextStream>

namespace {
// Bound on each asynchronous call; a service that does not answer within it yields an error reply,
// which ask drops.
constexpr int CallTimeoutMs = 5000;
}

BusHoldWatch::BusHoldWatch(const QDBusConnection &bus, const QStringList &services, const QString &missing,
                           QObject *parent)
    : HoldWatch(parent), m_bus(bus), m_services(services), m_missing(missing)
{
}

void BusHoldWatch::start()
{
    // Without a connection nothing is hooked and no state is read, so this watch never tells a
    // hold.
    if (!m_bus.isConnected() || !m_bus.interface()) {
        reportMissing(QStringLiteral("no D-Bus connection"));
        return;
    }
    m_owners.setConnection(m_bus);
    m_owners.setWatchedServices(m_services);
    m_owners.setWatchMode(QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_owners, &QDBusServiceWatcher::serviceRegistered, this, [this] { readState(); });
    connect(&m_owners, &QDBusServiceWatcher::serviceUnregistered, this, &BusHoldWatch::serviceGone);
    listen();
    // The notice goes out only when none of the services is registered; the watch still listens,
    // so a service that turns up later is read through serviceRegistered.
    bool present = false;
    for (const QString &service : std::as_const(m_services))
        present = present || m_bus.interface()->isServiceRegistered(service);
    if (!present)
        reportMissing(m_services.join(QStringLiteral(", ")) + QStringLiteral(" not on D-Bus"));
    // Read even when no service is present; with auto-start off those calls fail and ask drops
    // them.
    readState();
}

void BusHoldWatch::serviceGone(const QString &service)
{
    Q_UNUSED(service);
    // Iterates a copy, because set removes each hold from m_holding while the loop runs.
    const QSet<Hold> holding = m_holding;
    for (Hold hold : holding)
        set(hold, false);
}

void BusHoldWatch::set(Hold hold, bool holds)
{
    // Repeated reports of the same state stop here, so tell fires only on a change.
    if (m_holding.contains(hold) == holds)
        return;
    if (holds)
        m_holding.insert(hold);
    else
        m_holding.remove(hold);
    tell(hold, holds);
}

void BusHoldWatch::ask(QDBusMessage call, std::function<void(const QVariant &)> onAnswer)
{
    // Keeps the bus from activating a service that is not running just to answer this call.
    call.setAutoStartService(false);
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, CallTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [pending, onAnswer = std::move(onAnswer)] {
        // deleteLater rather than delete, since the watcher is still emitting finished; its reply
        // stays readable until control returns to the event loop.
        pending->deleteLater();
        const QDBusMessage reply = pending->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        const QVariant first = reply.arguments().constFirst();
        // Properties.Get answers with the value wrapped in a QDBusVariant; unwrapping it here lets
        // callbacks convert directly with toBool or toUInt.
        onAnswer(first.metaType() == QMetaType::fromType<QDBusVariant>() ? first.value<QDBusVariant>().variant()
                                                                           : first);
    });
}

QDBusMessage BusHoldWatch::propertyCall(const QString &service, const QString &path, const QString &interface,
                                        const QString &property)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << interface << property;
    return call;
}

bool BusHoldWatch::touches(const QDBusMessage &changed, const QString &interface, const QString &property,
                           QVariant &value)
{
    const QVariantList arguments = changed.arguments();
    // PropertiesChanged carries the interface name, a map of changed values and a list of
    // invalidated names; a message for another interface, or with fewer arguments, never matches.
    if (arguments.size() < 3 || arguments.at(0).toString() != interface)
        return false;
    const QVariantMap values = qdbus_cast<QVariantMap>(arguments.at(1));
    value = values.value(property);
    // A property listed only as invalidated returns true with value left invalid, which callers
    // take as a cue to read it again.
    return values.contains(property) || qdbus_cast<QStringList>(arguments.at(2)).contains(property);
}

void BusHoldWatch::reportMissing(const QString &why)
{
    QTextStream(stderr) << "trigoza: " << why << ": " << m_missing << " cannot hold Timed Fight back\n";
}
