/*
 * Binds the compositor's seat and idle-notification globals as the Wayland registry announces
 * them, and wraps each idle timeout proxy in an IdleTimeout that turns its idle and resumed events
 * into tellIdle(). IdleGlobals owns the registry and every proxy it binds; each IdleTimeout owns
 * its own proxy. Announcements arrive only when the connection is dispatched, so timeout() gives
 * nothing until the seat has been announced.
 */
#include "platform/wayland/idleprotocols.h"

#include <cstring>
#include <ext-idle-notify-v1-client-protocol.h>
#include <idle-client-protocol.h>
#include <wayland-client.h>

namespace {

class IdleNotification final : public IdleTimeout
{
public:
    explicit IdleNotification(ext_idle_notification_v1 *object) : m_object(object)
    {
        // The listener table is static because libwayland keeps its pointer for the proxy's whole
        // life; this object goes along as the data that idled and resumed cast back.
        static const ext_idle_notification_v1_listener listener{&idled, &resumed};
        ext_idle_notification_v1_add_listener(m_object, &listener, this);
    }
    // Destroying the proxy sends the protocol's destroy request for this notification.
    ~IdleNotification() override { ext_idle_notification_v1_destroy(m_object); }
    IdleNotification(const IdleNotification &) = delete;
    IdleNotification &operator=(const IdleNotification &) = delete;

private:
    static void idled(void *data, ext_idle_notification_v1 *) { static_cast<IdleNotification *>(data)->tellIdle(true); }
    static void resumed(void *data, ext_idle_notification_v1 *)
    {
        static_cast<IdleNotification *>(data)->tellIdle(false);
    }

    ext_idle_notification_v1 *m_object;
};

class KdeIdleTimeout final : public IdleTimeout
{
public:
    explicit KdeIdleTimeout(org_kde_kwin_idle_timeout *object) : m_object(object)
    {
        static const org_kde_kwin_idle_timeout_listener listener{&idle, &resumed};
        org_kde_kwin_idle_timeout_add_listener(m_object, &listener, this);
    }
    // Release is this protocol's destructor request for the timeout object.
    ~KdeIdleTimeout() override { org_kde_kwin_idle_timeout_release(m_object); }
    KdeIdleTimeout(const KdeIdleTimeout &) = delete;
    KdeIdleTimeout &operator=(const KdeIdleTimeout &) = delete;

private:
    static void idle(void *data, org_kde_kwin_idle_timeout *) { static_cast<KdeIdleTimeout *>(data)->tellIdle(true); }
    static void resumed(void *data, org_kde_kwin_idle_timeout *)
    {
        static_cast<KdeIdleTimeout *>(data)->tellIdle(false);
    }

    org_kde_kwin_idle_timeout *m_object;
};

// Casts the untyped proxy that wl_registry_bind returns to the protocol's own type.
template<typename Proxy>
Proxy *bind(wl_registry *registry, uint32_t name, const wl_interface &interface)
{
    // Version 1 of each has all that is used here.
    return static_cast<Proxy *>(wl_registry_bind(registry, name, &interface, 1));
}

} // namespace

IdleGlobals::IdleGlobals(wl_display *display) : m_registry(wl_display_get_registry(display))
{
    // The registry keeps a pointer to this object as its data, so it must stay at one address; the
    // deleted copy operations keep it from being copied or moved.
    static const wl_registry_listener listener{&IdleGlobals::announced, &IdleGlobals::removed};
    wl_registry_add_listener(m_registry, &listener, this);
}

IdleGlobals::~IdleGlobals()
{
    // Each proxy exists only if its global was announced and bound.
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_notifier)
        ext_idle_notifier_v1_destroy(m_notifier);
    // The protocol has no request that ends the global's object: this ends the proxy only.
    if (m_kdeIdle)
        org_kde_kwin_idle_destroy(m_kdeIdle);
    wl_registry_destroy(m_registry);
}

std::unique_ptr<IdleTimeout> IdleGlobals::timeout(int ms)
{
    // Both protocols' requests need a seat, so without one there is no timeout even when a
    // notifier is bound.
    if (!m_seat)
        return nullptr;
    // The standard notifier is chosen when the compositor offers both protocols.
    if (m_notifier)
        return std::make_unique<IdleNotification>(
            ext_idle_notifier_v1_get_idle_notification(m_notifier, uint32_t(ms), m_seat));
    if (m_kdeIdle)
        return std::make_unique<KdeIdleTimeout>(org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, uint32_t(ms)));
    return nullptr;
}

void IdleGlobals::announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<IdleGlobals *>(data);
    // Only the first global of each interface is bound: the null checks skip a second seat or a
    // repeated announcement. Names are compared with each interface's own name string.
    if (!globals->m_seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        globals->m_seat = bind<wl_seat>(registry, name, wl_seat_interface);
    else if (!globals->m_notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        globals->m_notifier = bind<ext_idle_notifier_v1>(registry, name, ext_idle_notifier_v1_interface);
    else if (!globals->m_kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        globals->m_kdeIdle = bind<org_kde_kwin_idle>(registry, name, org_kde_kwin_idle_interface);
}

// A global gone (a seat unplugged) keeps its proxy: its timeout just falls silent.
void IdleGlobals::removed(void *, wl_registry *, uint32_t) {}
