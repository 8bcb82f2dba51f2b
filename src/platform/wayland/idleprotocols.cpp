#include "platform/wayland/idleprotocols.h"

#include <wayland-client-protocol.h>

namespace {

class IdleNotification final : public IdleTimeout, public QtWayland::ext_idle_notification_v1
{
public:
    explicit IdleNotification(::ext_idle_notification_v1 *object) : QtWayland::ext_idle_notification_v1(object) {}
    ~IdleNotification() override { destroy(); }

protected:
    void ext_idle_notification_v1_idled() override { tellIdle(true); }
    void ext_idle_notification_v1_resumed() override { tellIdle(false); }

private:
    void tellIdle(bool idle)
    {
        if (onIdle)
            onIdle(idle);
    }
};

class KdeIdleTimeout final : public IdleTimeout, public QtWayland::org_kde_kwin_idle_timeout
{
public:
    explicit KdeIdleTimeout(::org_kde_kwin_idle_timeout *object) : QtWayland::org_kde_kwin_idle_timeout(object) {}
    ~KdeIdleTimeout() override { release(); }

protected:
    void org_kde_kwin_idle_timeout_idle() override { tellIdle(true); }
    void org_kde_kwin_idle_timeout_resumed() override { tellIdle(false); }

private:
    void tellIdle(bool idle)
    {
        if (onIdle)
            onIdle(idle);
    }
};

} // namespace

// No event of the seat is needed: version 1 is enough.
SeatGlobal::SeatGlobal() : QWaylandClientExtensionTemplate<SeatGlobal>(1) {}

SeatGlobal::~SeatGlobal()
{
    if (m_seat)
        wl_seat_destroy(m_seat);
}

const wl_interface *SeatGlobal::interface()
{
    return &wl_seat_interface;
}

void SeatGlobal::init(wl_registry *registry, int id, int version)
{
    m_seat = static_cast<wl_seat *>(wl_registry_bind(registry, uint32_t(id), &wl_seat_interface, uint32_t(version)));
}

IdleNotifier::IdleNotifier() : QWaylandClientExtensionTemplate<IdleNotifier>(1) {}

IdleNotifier::~IdleNotifier()
{
    if (isInitialized())
        destroy();
}

std::unique_ptr<IdleTimeout> IdleNotifier::timeout(wl_seat *seat, int ms)
{
    return std::make_unique<IdleNotification>(get_idle_notification(uint32_t(ms), seat));
}

KdeIdle::KdeIdle() : QWaylandClientExtensionTemplate<KdeIdle>(1) {}

// The protocol has no request that ends the global's object.
KdeIdle::~KdeIdle()
{
    if (isInitialized())
        wl_proxy_destroy(reinterpret_cast<wl_proxy *>(object()));
}

std::unique_ptr<IdleTimeout> KdeIdle::timeout(wl_seat *seat, int ms)
{
    return std::make_unique<KdeIdleTimeout>(get_idle_timeout(seat, uint32_t(ms)));
}
