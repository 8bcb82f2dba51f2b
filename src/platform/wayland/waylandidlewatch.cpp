#include "platform/wayland/waylandidlewatch.h"

#include "platform/wayland/idleprotocols.h"

#include <QTextStream>

WaylandIdleWatch::WaylandIdleWatch(int awayAfterMs, QObject *parent)
    : HoldWatch(parent), m_awayAfterMs(awayAfterMs)
{
}

WaylandIdleWatch::~WaylandIdleWatch() = default;

// Each global is looked for among the compositor's once the event loop runs
// (Qt queues that at its making); the look for a missing one is queued after.
void WaylandIdleWatch::start()
{
    if (m_seat)
        return;
    m_seat = std::make_unique<SeatGlobal>();
    m_notifier = std::make_unique<IdleNotifier>();
    m_kdeIdle = std::make_unique<KdeIdle>();
    for (QWaylandClientExtension *global : {static_cast<QWaylandClientExtension *>(m_seat.get()),
                                            static_cast<QWaylandClientExtension *>(m_notifier.get()),
                                            static_cast<QWaylandClientExtension *>(m_kdeIdle.get())})
        connect(global, &QWaylandClientExtension::activeChanged, this, &WaylandIdleWatch::follow);
    QMetaObject::invokeMethod(this, &WaylandIdleWatch::reportMissing, Qt::QueuedConnection);
}

// A timeout once the seat and a protocol are there, the standard one first.
void WaylandIdleWatch::follow()
{
    if (m_timeout || !m_seat->isActive() || !m_seat->seat())
        return;
    if (m_notifier->isActive())
        m_timeout = m_notifier->timeout(m_seat->seat(), m_awayAfterMs);
    else if (m_kdeIdle->isActive())
        m_timeout = m_kdeIdle->timeout(m_seat->seat(), m_awayAfterMs);
    if (m_timeout)
        m_timeout->onIdle = [this](bool idle) { setAway(idle); };
}

void WaylandIdleWatch::reportMissing()
{
    if (m_timeout)
        return;
    QTextStream(stderr) << (m_seat->isActive()
                                ? "trigoza: the compositor tells no idle time (neither ext-idle-notify-v1 nor "
                                  "org_kde_kwin_idle): a player away from the computer is not noticed\n"
                                : "trigoza: the compositor has no seat: a player away from the computer is not "
                                  "noticed\n");
}

void WaylandIdleWatch::setAway(bool away)
{
    if (away == m_away)
        return;
    m_away = away;
    tell(Hold::Away, away);
}
