#pragma once

#include "platform/holdwatch.h"

#include <cstdint>
#include <memory>

class IdleGlobals;
class IdleTimeout;
class QSocketNotifier;
struct wl_callback;
struct wl_display;

// Away on a Wayland desktop: the compositor tells when its seat has had no
// input for awayAfterMs and when input comes again, through ext-idle-notify-v1
// or, where it offers only that, KDE's org_kde_kwin_idle. The watch has a
// libwayland-client connection of its own to the compositor of
// $WAYLAND_DISPLAY, read in the event loop. No connection, or a compositor
// with neither protocol, holds nothing, which is said once on standard error;
// a connection lost later ends the hold and is said once too.
class WaylandIdleWatch final : public HoldWatch
{
public:
    explicit WaylandIdleWatch(int awayAfterMs, QObject *parent = nullptr);
    ~WaylandIdleWatch() override;

    void start() override;

private:
    static void announcedAll(void *data, wl_callback *callback, uint32_t);
    void follow();
    void readEvents();
    void flush();
    void lose();
    void setAway(bool away);

    int m_awayAfterMs;
    bool m_started = false;
    wl_display *m_display = nullptr;
    std::unique_ptr<IdleGlobals> m_globals;
    wl_callback *m_announced = nullptr;
    std::unique_ptr<IdleTimeout> m_timeout;
    std::unique_ptr<QSocketNotifier> m_reader;
    bool m_away = false;
};
