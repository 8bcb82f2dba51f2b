/*
 * Reports GNOME's idle inhibition as Hold::FullScreen by reading the session manager's
 * InhibitedActions bit mask. Added or removed inhibitors trigger a fresh read; a PropertiesChanged
 * for the mask applies the new value directly, or reads it again when it was only invalidated.
 */
#include "platform/freedesktop/gnomeinhibitwatch.h"

namespace {
const QString Service = QStringLiteral("org.gnome.SessionManager");
const QString Path = QStringLiteral("/org/gnome/SessionManager");
const QString Interface = QStringLiteral("org.gnome.SessionManager");
const QString Inhibited = QStringLiteral("InhibitedActions");
// Only this bit sets the hold: a mask of 12 includes 8 and turns the hold on, while a mask of 4
// leaves it off.
constexpr uint IdleInhibited = 8;
} // namespace

GnomeInhibitWatch::GnomeInhibitWatch(const QDBusConnection &sessionBus, QObject *parent)
    : BusHoldWatch(sessionBus, {Service}, QStringLiteral("a video or presentation playing"), parent)
{
}

void GnomeInhibitWatch::listen()
{
    bus().connect(Service, Path, Interface, QStringLiteral("InhibitorAdded"), this, SLOT(inhibitorsChanged()));
    bus().connect(Service, Path, Interface, QStringLiteral("InhibitorRemoved"), this, SLOT(inhibitorsChanged()));
    bus().connect(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  this, SLOT(propertiesChanged(QDBusMessage)));
}

void GnomeInhibitWatch::readState()
{
    // Also serves both inhibitor signals, whose arguments are not used: the whole mask is read
    // afresh.
    ask(propertyCall(Service, Path, Interface, Inhibited), [this](const QVariant &actions) {
        setInhibited(actions.toUInt());
    });
}

void GnomeInhibitWatch::inhibitorsChanged()
{
    readState();
}

void GnomeInhibitWatch::propertiesChanged(const QDBusMessage &message)
{
    QVariant actions;
    if (!touches(message, Interface, Inhibited, actions))
        return;
    if (actions.isValid())
        setInhibited(actions.toUInt());
    else
        readState();
}

void GnomeInhibitWatch::setInhibited(uint actions)
{
    set(Hold::FullScreen, (actions & IdleInhibited) != 0);
}
