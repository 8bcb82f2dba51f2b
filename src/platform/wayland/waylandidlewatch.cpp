#include "platform/wayland/waylandidlewatch.h"

#include "platform/wayland/idleprotocols.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <wayland-client.h>

WaylandIdleWatch::WaylandIdleWatch(int awayAfterMs, QObject *parent)
    : HoldWatch(parent), m_awayAfterMs(awayAfterMs)
{
}

WaylandIdleWatch::~WaylandIdleWatch()
{
    if (!m_display)
        return;
    m_reader.reset();
    m_timeout.reset();
    if (m_announced)
        wl_callback_destroy(m_announced);
    m_globals.reset();
    wl_display_disconnect(m_display);
}

// The globals come in the registry's first events; the compositor answers the
// sync made after it once it has announced them all. Nothing waits here: the
// answers are read in the event loop.
void WaylandIdleWatch::start()
{
    if (m_started)
        return;
    m_started = true;
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        QTextStream(stderr) << "trigoza: no connection to the Wayland compositor (" << std::strerror(errno)
                            << "): a player away from the computer is not noticed\n";
        return;
    }
    m_globals = std::make_unique<IdleGlobals>(m_display);
    m_announced = wl_display_sync(m_display);
    static const wl_callback_listener listener{&WaylandIdleWatch::announcedAll};
    wl_callback_add_listener(m_announced, &listener, this);

    m_reader = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_reader.get(), &QSocketNotifier::activated, this, &WaylandIdleWatch::readEvents);
    // Requests made while dispatching or elsewhere are sent before the loop sleeps.
    if (auto *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &WaylandIdleWatch::flush);
    flush();
}

void WaylandIdleWatch::announcedAll(void *data, wl_callback *callback, uint32_t)
{
    auto *watch = static_cast<WaylandIdleWatch *>(data);
    wl_callback_destroy(callback);
    watch->m_announced = nullptr;
    watch->follow();
}

void WaylandIdleWatch::follow()
{
    m_timeout = m_globals->timeout(m_awayAfterMs);
    if (m_timeout) {
        m_timeout->onIdle = [this](bool idle) { setAway(idle); };
        return;
    }
    QTextStream(stderr) << (m_globals->hasSeat()
                                ? "trigoza: the compositor tells no idle time (neither ext-idle-notify-v1 nor "
                                  "org_kde_kwin_idle): a player away from the computer is not noticed\n"
                                : "trigoza: the compositor has no seat: a player away from the computer is not "
                                  "noticed\n");
}

// Events already queued are dispatched first; otherwise those on the socket
// are read, then dispatched.
void WaylandIdleWatch::readEvents()
{
    if (wl_display_prepare_read(m_display) == 0 && wl_display_read_events(m_display) < 0) {
        lose();
        return;
    }
    if (wl_display_dispatch_pending(m_display) < 0) {
        lose();
        return;
    }
    flush();
}

void WaylandIdleWatch::flush()
{
    if (m_reader && m_reader->isEnabled())
        wl_display_flush(m_display);
}

// Nothing more comes on a connection with an error: it is left as it is until the end.
void WaylandIdleWatch::lose()
{
    m_reader->setEnabled(false);
    QTextStream(stderr) << "trigoza: the connection to the Wayland compositor is lost ("
                        << std::strerror(wl_display_get_error(m_display))
                        << "): a player away from the computer is no longer noticed\n";
    setAway(false);
}

void WaylandIdleWatch::setAway(bool away)
{
    if (away == m_away)
        return;
    m_away = away;
    tell(Hold::Away, away);
}
