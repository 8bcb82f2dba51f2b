#pragma once

#include <QtWaylandClient/QWaylandClientExtensionTemplate>
#include <functional>
#include <memory>

#include <qwayland-ext-idle-notify-v1.h>
#include <qwayland-idle.h>

struct wl_seat;

// The Wayland globals through which the compositor tells that its seat has had
// no input for a while, bound on Qt's own connection once the compositor
// offers them (activeChanged). Only where Qt runs as a Wayland client.

// The seat whose input counts: the compositor's first.
class SeatGlobal final : public QWaylandClientExtensionTemplate<SeatGlobal>
{
public:
    SeatGlobal();
    ~SeatGlobal() override;
    SeatGlobal(const SeatGlobal &) = delete;
    SeatGlobal &operator=(const SeatGlobal &) = delete;

    static const wl_interface *interface();
    void init(wl_registry *registry, int id, int version);
    wl_seat *seat() const { return m_seat; }

private:
    wl_seat *m_seat = nullptr;
};

// One idle timeout on a seat: onIdle(true) once the seat has had no input for
// the timeout, onIdle(false) at its next input.
class IdleTimeout
{
public:
    virtual ~IdleTimeout() = default;
    std::function<void(bool)> onIdle;
};

// ext-idle-notify-v1, the standard protocol (wlroots from 0.17 on, KWin).
class IdleNotifier final : public QWaylandClientExtensionTemplate<IdleNotifier>,
                           public QtWayland::ext_idle_notifier_v1
{
public:
    IdleNotifier();
    ~IdleNotifier() override;

    std::unique_ptr<IdleTimeout> timeout(wl_seat *seat, int ms);
};

// org_kde_kwin_idle, KDE's older protocol (KWin, wlroots before 0.17).
class KdeIdle final : public QWaylandClientExtensionTemplate<KdeIdle>, public QtWayland::org_kde_kwin_idle
{
public:
    KdeIdle();
    ~KdeIdle() override;

    std::unique_ptr<IdleTimeout> timeout(wl_seat *seat, int ms);
};
