#pragma once

#include "platform/holdwatch.h"

#include <memory>

class IdleNotifier;
class IdleTimeout;
class KdeIdle;
class SeatGlobal;

// Away on a Wayland desktop: the compositor tells when its seat has had no
// input for awayAfterMs and when input comes again, through ext-idle-notify-v1
// or, where it offers only that, KDE's org_kde_kwin_idle. A compositor with
// neither holds nothing, which is said once on standard error. Only where Qt
// runs as a Wayland client: the globals are bound on Qt's own connection.
class WaylandIdleWatch final : public HoldWatch
{
public:
    explicit WaylandIdleWatch(int awayAfterMs, QObject *parent = nullptr);
    ~WaylandIdleWatch() override;

    void start() override;

private:
    void follow();
    void reportMissing();
    void setAway(bool away);

    int m_awayAfterMs;
    std::unique_ptr<SeatGlobal> m_seat;
    std::unique_ptr<IdleNotifier> m_notifier;
    std::unique_ptr<KdeIdle> m_kdeIdle;
    // Last: it goes before the globals it was made from.
    std::unique_ptr<IdleTimeout> m_timeout;
    bool m_away = false;
};
