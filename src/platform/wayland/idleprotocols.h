#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct ext_idle_notifier_v1;
struct org_kde_kwin_idle;
struct wl_display;
struct wl_registry;
struct wl_seat;

// One idle timeout on a seat: onIdle(true) once the seat has had no input for
// the timeout, onIdle(false) at its next input.
class IdleTimeout
{
public:
    virtual ~IdleTimeout() = default;
    std::function<void(bool)> onIdle;

protected:
    void tellIdle(bool idle)
    {
        if (onIdle)
            onIdle(idle);
    }
};

// The Wayland globals through which the compositor tells that its seat has had
// no input for a while, bound on a plain libwayland-client connection as its
// registry announces them: the first seat, ext-idle-notify-v1 (the standard
// protocol: wlroots from 0.17 on, KWin) and org_kde_kwin_idle (KDE's older
// one: KWin, wlroots before 0.17). Their events come with the connection's
// dispatch; the connection outlives this.
class IdleGlobals
{
public:
    explicit IdleGlobals(wl_display *display);
    ~IdleGlobals();
    IdleGlobals(const IdleGlobals &) = delete;
    IdleGlobals &operator=(const IdleGlobals &) = delete;

    bool hasSeat() const { return m_seat != nullptr; }
    // A timeout of ms on the seat, through the standard protocol where the
    // compositor offers it; none without a seat or either protocol.
    std::unique_ptr<IdleTimeout> timeout(int ms);

private:
    static void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version);
    static void removed(void *data, wl_registry *registry, uint32_t name);

    wl_registry *m_registry;
    wl_seat *m_seat = nullptr;
    ext_idle_notifier_v1 *m_notifier = nullptr;
    org_kde_kwin_idle *m_kdeIdle = nullptr;
};
