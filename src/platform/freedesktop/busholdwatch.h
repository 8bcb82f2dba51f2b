#pragma once

#include "platform/holdwatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>

// A hold watch on services of one D-Bus connection. It tells each hold only
// when it changes, says once on standard error when none of its services is
// on the bus, ends its holds when a service leaves the bus and reads them
// again when it comes back. Calls never start a service that is not running.
class BusHoldWatch : public HoldWatch
{
    Q_OBJECT
public:
    void start() override;

protected:
    // services: the bus names watched; missing: what then holds nothing, for
    // the notice ("the screen saver's lock").
    BusHoldWatch(const QDBusConnection &bus, const QStringList &services, const QString &missing,
                 QObject *parent);

    // Subscribes to the services' signals; called once, at start.
    virtual void listen() = 0;
    // Asks the services for the state now: at start and when one comes back.
    virtual void readState() = 0;
    // A service left the bus: by default every hold ends.
    virtual void serviceGone(const QString &service);

    void set(Hold hold, bool holds);
    QDBusConnection &bus() { return m_bus; }

    // Calls without waiting; onAnswer gets the reply's first value (a variant
    // unwrapped), and is not called on an error.
    void ask(QDBusMessage call, std::function<void(const QVariant &)> onAnswer);
    static QDBusMessage propertyCall(const QString &service, const QString &path, const QString &interface,
                                     const QString &property);
    // Whether a PropertiesChanged message touches interface's property, and
    // its new value, which is invalid when the property was only invalidated.
    static bool touches(const QDBusMessage &changed, const QString &interface, const QString &property,
                        QVariant &value);

private:
    void reportMissing(const QString &why);

    QDBusConnection m_bus;
    QStringList m_services;
    QString m_missing;
    QSet<Hold> m_holding;
    QDBusServiceWatcher m_owners;
};
