/*
 * Reports any active screen saver as Hold::ScreenLocked, watching three service, path and
 * interface combinations under two bus names. Each combination keeps its own flag in m_active,
 * indexed as in sources(); setActive updates one flag and holds while any flag is on.
 */
#include "platform/freedesktop/screensaverwatch.h"

#include <algorithm>

namespace {
struct Source
{
    QString service;
    QString path;
    QString interface;
};

const QString Common = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Gnome = QStringLiteral("org.gnome.ScreenSaver");

const std::array<Source, 3> &sources()
{
    // Made once on first use; its order fixes the indices that readState's callbacks and m_active
    // rely on. The freedesktop name is asked at two paths; where a path has no object, GetActive
    // fails, ask drops the error and that flag keeps its value.
    static const std::array<Source, 3> all{{
        {Common, QStringLiteral("/org/freedesktop/ScreenSaver"), Common},
        {Common, QStringLiteral("/ScreenSaver"), Common},
        {Gnome, QStringLiteral("/org/gnome/ScreenSaver"), Gnome},
    }};
    return all;
}
} // namespace

ScreenSaverWatch::ScreenSaverWatch(const QDBusConnection &sessionBus, QObject *parent)
    : BusHoldWatch(sessionBus, {Common, Gnome}, QStringLiteral("the screen saver"), parent)
{
}

void ScreenSaverWatch::listen()
{
    for (const Source &source : sources())
        bus().connect(source.service, source.path, source.interface, QStringLiteral("ActiveChanged"), this,
                      SLOT(activeChanged(QDBusMessage)));
}

void ScreenSaverWatch::readState()
{
    for (std::size_t i = 0; i < sources().size(); ++i) {
        const Source &source = sources()[i];
        ask(QDBusMessage::createMethodCall(source.service, source.path, source.interface, QStringLiteral("GetActive")),
            [this, i](const QVariant &active) { setActive(i, active.toBool()); });
    }
}

// Replaces the base behaviour of ending every hold: only the flags of the service that left are
// cleared, so if the GNOME name leaves while the freedesktop one reports active, flag 2 clears and
// the hold stays.
void ScreenSaverWatch::serviceGone(const QString &service)
{
    for (std::size_t i = 0; i < sources().size(); ++i) {
        if (sources()[i].service == service)
            setActive(i, false);
    }
}

void ScreenSaverWatch::activeChanged(const QDBusMessage &message)
{
    for (std::size_t i = 0; i < sources().size(); ++i) {
        // Matched by path and interface: ActiveChanged(true) from /ScreenSaver on the freedesktop
        // interface sets only flag 1.
        if (sources()[i].path == message.path() && sources()[i].interface == message.interface())
            setActive(i, message.arguments().value(0).toBool());
    }
}

void ScreenSaverWatch::setActive(std::size_t source, bool active)
{
    // The hold is recomputed from all flags, and set drops it when that changes nothing.
    m_active[source] = active;
    set(Hold::ScreenLocked, std::ranges::any_of(m_active, [](bool on) { return on; }));
}
